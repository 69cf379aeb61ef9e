#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velaqua::gui {

/// The program's question dialog: a title, a message and up to four buttons ("Oui", "Non",
/// "Annuler", "OK") chosen by a code of letters ("O", "N", "E", "K"); the answer is one
/// letter: 'O' for "Oui", 'N' for "Non", 'E' for anything else. Escape answers "Annuler",
/// Enter "Oui"; buttons act on press. Dragging the window moves it.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget* parent = nullptr);

    /// Shows the dialog modally and returns the answer letter. Empty captions take the
    /// language's "Non" (message 287) and "Oui" (message 286).
    char demander(const QString& title, const QString& code, const QString& message,
                  const QString& caption_non = {}, const QString& caption_oui = {});

    /// The extra inputs ("modulo", "sur … caractères") one caller shows.
    void afficher_saisies(bool visible);
    QLineEdit* saisie_modulo() const { return modulo_; }
    QLineEdit* saisie_caracteres() const { return caracteres_; }
    /// The captions around the extra inputs (before the first box, between the boxes,
    /// after the second); the second box and its captions hide when `milieu` and `apres`
    /// are both empty.
    void libeller_saisies(const QString& avant, const QString& milieu, const QString& apres);

    QPushButton* bouton(char code) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Sizes the dialog to the texts it shows now.
    void ajuster_au_texte();
    void repondre(char letter);
    QPushButton* nouveau_bouton(const QString& caption, char letter);

    QLabel* title_;
    QLabel* message_;
    QLabel* image_; ///< the picture that asks "Quitter Velaqua ?" on its own
    QPushButton* oui_;
    QPushButton* non_;
    QPushButton* annuler_;
    QPushButton* ok_;
    QWidget* saisies_;
    QLineEdit* modulo_;
    QLineEdit* caracteres_;
    QLabel* avant_;
    QLabel* milieu_;
    QLabel* apres_;
    char answer_ = 'E';
    QChar accelerator_;
    QPoint drag_offset_;
};

/// The program-wide dialog (created on first use, parented to no window).
MessageDialog& dialogue();

/// `dialogue().demander(...)`.
char message_dialogue(const QString& title, const QString& code, const QString& message,
                      const QString& caption_non = {}, const QString& caption_oui = {});

/// Texts of the language table as QString.
QString msg(int n);

} // namespace velaqua::gui
