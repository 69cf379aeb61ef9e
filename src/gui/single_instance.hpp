#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

class QLocalServer;
class QLockFile;

namespace velaqua::gui {

/// Keeps the program to one running copy per data directory. The first copy holds a lock
/// file there and listens on a local socket; a later copy fails to take the lock, hands its
/// file argument to the first one through the socket and ends without a window.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const std::filesystem::path& data_directory, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// Takes the lock and starts listening; false when another copy holds it.
    bool acquerir();

    /// Sends a file argument (possibly empty) to the running copy; false when none answers.
    bool transmettre(const QString& argument) const;

    /// The local socket name for this data directory.
    [[nodiscard]] QString nom_serveur() const { return server_name_; }

signals:
    /// A later start passed this argument.
    void fichier_recu(const QString& argument);

private:
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QString server_name_;
};

} // namespace velaqua::gui
