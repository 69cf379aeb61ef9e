/*
 * Checks message_dialogue, which shows a titled message with buttons picked by a code of letters
 * and returns the letter of the chosen answer. Each test loads a language text with
 * messages().charger_texte, then queues DialogAnswers callbacks that act on each dialog as it
 * opens. These callbacks record the dialog's title and button captions. The checks cover captions
 * and answers per code, keyboard answers, default captions from the language, the layout of a long
 * message, and message 9 shown as a picture.
 */
#include "gui/message_dialog.hpp"
#include "gui_test_support.hpp"
#include "io/language.hpp"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using velaqua::gui::message_dialogue;
using namespace velaqua::test;

class MessageDialogTest : public QObject {
    Q_OBJECT
private slots:
    void button_codes_show_their_buttons_and_answer_their_letter_data();
    void button_codes_show_their_buttons_and_answer_their_letter();
    void keys_answer_like_the_buttons_data();
    void keys_answer_like_the_buttons();
    void default_captions_come_from_the_language();
    void a_long_message_fits_between_title_and_buttons();
    void message_9_is_asked_by_a_picture();
};

// Each row gives the code letters, the caption passed for N, the expected captions, the button
// pressed and the expected return. Row "K" shows that pressing K returns 'E', and row "N" shows a
// single button captioned by the passed "Ok".
void MessageDialogTest::button_codes_show_their_buttons_and_answer_their_letter_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("non");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<char>("pressed");
    QTest::addColumn<char>("answer");
    QTest::newRow("N with Ok caption") << "N"
                                       << "Ok" << QStringList{"Ok"} << 'N' << 'N';
    QTest::newRow("OE yes") << "OE"
                            << "" << QStringList{"oui!", "Annuler"} << 'O' << 'O';
    QTest::newRow("OE cancel") << "OE"
                               << "" << QStringList{"oui!", "Annuler"} << 'E' << 'E';
    QTest::newRow("ONE no") << "ONE"
                            << "Libellés" << QStringList{"oui!", "Libellés", "Annuler"} << 'N'
                            << 'N';
    QTest::newRow("ON+ yes") << "ON+"
                             << "" << QStringList{"oui!", "non!"} << 'O' << 'O';
    QTest::newRow("K answers E") << "K"
                                 << "" << QStringList{"OK"} << 'K' << 'E';
}

void MessageDialogTest::button_codes_show_their_buttons_and_answer_their_letter() {
    QFETCH(QString, code);
    QFETCH(QString, non);
    QFETCH(QStringList, buttons);
    QFETCH(char, pressed);
    QFETCH(char, answer);
    GuiScratch scratch;
    // Only message 1 is loaded, so the default N caption, message 287, is missing and shows as
    // "ww(287)=?".
    velaqua::messages().charger_texte("1 x\n", false, false);
    DialogAnswers answers({press(pressed)});
    QCOMPARE(message_dialogue("Titre", code, "Texte", non, "oui!"), answer);
    QVERIFY(answers.all_used());
    // The expected lists write the default N caption as "non!". replaceInStrings turns it into the
    // missing-message text in place before comparing.
    QCOMPARE(answers.seen().front().buttons, (buttons.replaceInStrings("non!", "ww(287)=?")));
    QCOMPARE(answers.seen().front().title, QString("Titre"));
}

void MessageDialogTest::keys_answer_like_the_buttons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("answer");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << 'E';
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << 'O';
    // Typing s answers 'O', as the accelerator of message 9's text "S&auvegarder". A letter tied
    // to no button answers 'E', like Escape.
    QTest::newRow("accelerator of message 9") << int(Qt::Key_S) << "s" << 'O';
    QTest::newRow("other letter") << int(Qt::Key_X) << "x" << 'E';
}

void MessageDialogTest::keys_answer_like_the_buttons() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(char, answer);
    GuiScratch scratch;
    std::string language;
    // Messages 1 to 9 are loaded, with message 9 holding the accelerator and the others a
    // placeholder "m".
    for (int n = 1; n <= 9; ++n) {
        language += std::to_string(n) + (n == 9 ? " S&auvegarder" : " m") + "\n";
    }
    velaqua::messages().charger_texte(language, true, false);
    DialogAnswers answers({::key(key, text)});
    QCOMPARE(message_dialogue("Titre", "ONE", "Texte"), answer);
    QVERIFY(answers.all_used());
}

void MessageDialogTest::default_captions_come_from_the_language() {
    GuiScratch scratch;
    std::string language;
    // Messages 286 and 287 hold "Oui" and "Non". With no captions passed, code "ON" shows them on
    // its O and N buttons.
    for (int n = 1; n <= 287; ++n) {
        language += std::to_string(n) + (n == 286 ? " Oui" : n == 287 ? " Non" : " m") + "\n";
    }
    velaqua::messages().charger_texte(language, true, false);
    DialogAnswers answers({press('O')});
    QCOMPARE(message_dialogue("T", "ON", "Texte"), 'O');
    QCOMPARE(answers.seen().front().buttons, (QStringList{"Oui", "Non"}));
}

// Twelve lines and a long one: every line shows, the first below the title, the last above the
// buttons.
void MessageDialogTest::a_long_message_fits_between_title_and_buttons() {
    GuiScratch scratch;
    QStringList lines;
    for (int i = 1; i <= 12; ++i) {
        lines << QString("Ligne %1 du message").arg(i);
    }
    lines << QString("Une ligne bien plus longue que la largeur habituelle du dialogue, ")
                 .repeated(2);
    QRect title;
    QRect message;
    QRect buttons;
    QSize needed;
    // The callback runs while the dialog is open. It measures the title, the message label and the
    // O button, and takes the height the label needs at its width from heightForWidth. It then
    // presses O to close the dialog.
    DialogAnswers answers({[&](velaqua::gui::MessageDialog& dialog) {
        auto* label = dialog.findChild<QLabel*>("message");
        title = dialog.findChild<QLabel*>("titre")->geometry();
        message = label->geometry();
        buttons = dialog.bouton('O')->geometry();
        needed = QSize(message.width(), label->heightForWidth(message.width()));
        QTest::mousePress(dialog.bouton('O'), Qt::LeftButton);
    }});
    // "\r" separates the message's lines.
    message_dialogue("Titre", "ON", lines.join("\r"));
    QVERIFY(answers.all_used());
    QVERIFY2(message.height() >= needed.height(),
             qPrintable(QString("%1 < %2").arg(message.height()).arg(needed.height())));
    QVERIFY(title.bottom() <= message.top());
    QVERIFY(message.bottom() <= buttons.top());
}

// "Quitter Velaqua ?" (message 9) is told by the program's picture instead of the labels; the
// next question shows its labels again.
void MessageDialogTest::message_9_is_asked_by_a_picture() {
    GuiScratch scratch;
    // seen builds a callback that records whether the image label shows a non-null pixmap and
    // whether the message label is visible, then answers 'O'.
    const auto seen = [](bool& picture, bool& labels) {
        return [&picture, &labels](velaqua::gui::MessageDialog& dialog) {
            auto* image = dialog.findChild<QLabel*>("image");
            picture = image->isVisible() && !image->pixmap().isNull();
            labels = dialog.findChild<QLabel*>("message")->isVisible();
            QTest::mousePress(dialog.bouton('O'), Qt::LeftButton);
        };
    };
    // Each flag starts at the opposite of its expected value, so a callback that never ran fails
    // the checks.
    bool picture = false;
    bool labels = true;
    bool picture_after = true;
    bool labels_after = false;
    DialogAnswers answers({seen(picture, labels), seen(picture_after, labels_after)});
    QCOMPARE(message_dialogue("Fin", "ON", velaqua::gui::msg(9)), 'O');
    // The second dialog shows whether the picture mode is left set after message 9.
    QCOMPARE(message_dialogue("Titre", "ON", "Texte"), 'O');
    QVERIFY(answers.all_used());
    QVERIFY(picture);
    QVERIFY(!labels);
    QVERIFY(!picture_after);
    QVERIFY(labels_after);
}

QTEST_MAIN(MessageDialogTest)
#include "message_dialog_test.moc"
