#include "gui/single_instance.hpp"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace velaqua::gui {

namespace {

constexpr int delai_ms = 2000;

} // namespace

SingleInstance::SingleInstance(const std::filesystem::path& data_directory, QObject* parent)
    : QObject(parent), lock_(std::make_unique<QLockFile>(
                           QString::fromStdString((data_directory / "velaqua.lock").string()))) {
    // One name per user and data directory, short enough for a socket path.
    const QByteArray key = QCryptographicHash::hash(
        QByteArray::fromStdString(std::filesystem::absolute(data_directory).string()),
        QCryptographicHash::Sha1);
    server_name_ = "velaqua-" + QString::fromLatin1(key.toHex().left(16));
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquerir() {
    if (!lock_->tryLock(0)) {
        return false;
    }
    server_ = new QLocalServer(this);
    // A socket left by a crashed copy would stop listen(); the lock proves nobody uses it.
    QLocalServer::removeServer(server_name_);
    server_->listen(server_name_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    return;
                }
                const QString argument = QString::fromUtf8(socket->readLine()).chopped(1);
                socket->write("ok\n");
                socket->flush();
                emit fichier_recu(argument);
            });
        }
    });
    return true;
}

bool SingleInstance::transmettre(const QString& argument) const {
    QLocalSocket socket;
    socket.connectToServer(server_name_);
    if (!socket.waitForConnected(delai_ms)) {
        return false;
    }
    socket.write(argument.toUtf8() + '\n');
    socket.flush();
    if (!socket.waitForReadyRead(delai_ms)) {
        return false;
    }
    socket.disconnectFromServer();
    return true;
}

} // namespace velaqua::gui
