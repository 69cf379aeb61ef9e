#include "gui/single_instance.hpp"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using velaqua::gui::SingleInstance;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void a_second_copy_in_the_same_directory_is_refused();
    void a_second_start_hands_its_file_to_the_first_and_ends();
};

void SingleInstanceTest::a_second_copy_in_the_same_directory_is_refused() {
    QTemporaryDir a;
    QTemporaryDir b;
    SingleInstance first(a.path().toStdString());
    QVERIFY(first.acquerir());
    SingleInstance second(a.path().toStdString());
    QVERIFY(!second.acquerir());
    SingleInstance elsewhere(b.path().toStdString());
    QVERIFY(elsewhere.acquerir());
    QVERIFY(first.nom_serveur() != elsewhere.nom_serveur());
}

void SingleInstanceTest::a_second_start_hands_its_file_to_the_first_and_ends() {
    QTemporaryDir home;
    SingleInstance first(home.path().toStdString());
    QVERIFY(first.acquerir());
    QSignalSpy received(&first, &SingleInstance::fichier_recu);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELAQUA_HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(VELAQUA_EXECUTABLE, {"/tmp/analyses du lac.vlq"});
    QVERIFY(received.wait(20000));
    QCOMPARE(received.front().front().toString(), QString("/tmp/analyses du lac.vlq"));
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
