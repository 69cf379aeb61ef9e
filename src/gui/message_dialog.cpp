/*
 * Builds a frameless, modal question dialog with a gradient background and rounded corners, and
 * keeps one program-wide instance reached through dialogue(). demander fills the title, message
 * and captions, shows only the buttons whose letters appear in the code, sizes and centres the
 * window, then runs exec(). Every button press, Escape, Enter or typed letter goes through
 * repondre, which stores the answer letter and closes the dialog. The answer is reset to 'E'
 * before each exec, so a dialog closed any other way reports 'E'. The extra input row stays hidden
 * unless a caller turns it on with afficher_saisies.
 */
#include "gui/message_dialog.hpp"

#include "gui/program_picture.hpp"
#include "io/language.hpp"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace velaqua::gui {

// QString::fromStdString reads the language table's std::string as UTF-8.
QString msg(int n) {
    return QString::fromStdString(message(n));
}

namespace {

// Full corner size; resizeEvent passes half of it, 20 pixels, as the radius of the rounded mask.
constexpr int corner_radius = 40;

/// The accelerator of message 9: the letter before its "&", when the "&" is not the first
/// character.
QChar accelerateur_message_9() {
    const QString text = msg(9);
    const auto at = text.indexOf('&');
    // For a text "ab&c" the "&" sits at index 2 and the result is 'B'; a text with no "&" (index
    // -1) or starting with "&" (index 0) gives a null QChar, which turns the letter shortcut off
    // in keyPressEvent.
    return at > 0 ? text.at(at - 1).toUpper() : QChar();
}

} // namespace

// All widgets are created once here; demander only changes their texts and visibility. The five
// input-row widgets start without a parent and are reparented to saisies_ when added to its
// layout.
MessageDialog::MessageDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), title_(new QLabel(this)),
      message_(new QLabel(this)), image_(new QLabel(this)), saisies_(new QWidget(this)),
      modulo_(new QLineEdit("20")), caracteres_(new QLineEdit), avant_(new QLabel("modulo")),
      milieu_(new QLabel("sur")), apres_(new QLabel("caractères")) {
    setModal(true);
    setObjectName("message_dialogue");
    resize(465, 184);
    title_->setObjectName("titre");
    message_->setObjectName("message");
    for (QLabel* label : {title_, message_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    title_->setStyleSheet("color: white; font-weight: bold;");
    message_->setStyleSheet("color: rgb(0, 255, 255);");

    // The letter decides each button's answer in nouveau_bouton: 'O' and 'N' answer themselves,
    // while 'E' and 'K' both answer 'E'.
    oui_ = nouveau_bouton("Oui", 'O');
    non_ = nouveau_bouton("Non", 'N');
    annuler_ = nouveau_bouton("Annuler", 'E');
    ok_ = nouveau_bouton("OK", 'K');

    auto* saisies = new QHBoxLayout(saisies_);
    saisies->setContentsMargins(0, 0, 0, 0);
    // The explicit list type is needed because the entries mix QLabel and QLineEdit pointers; only
    // the labels get white text.
    for (QWidget* w :
         std::initializer_list<QWidget*>{avant_, modulo_, milieu_, caracteres_, apres_}) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setStyleSheet("color: white;");
        }
        saisies->addWidget(w);
    }
    modulo_->setObjectName("modulo");
    caracteres_->setObjectName("caracteres");
    // Hidden by default; while it is visible, typed letters reach the line edits instead of
    // answering the dialog.
    saisies_->hide();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {oui_, non_, annuler_, ok_}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 14);
    layout->addWidget(title_);
    // demander shows only one of message_ and image_ at a time; the visible one takes the spare
    // height that ajuster_au_texte adds.
    layout->addWidget(message_, 1);
    image_->setObjectName("image");
    image_->setAlignment(Qt::AlignCenter);
    image_->hide();
    layout->addWidget(image_, 1);
    layout->addWidget(saisies_);
    layout->addLayout(buttons);
}

QPushButton* MessageDialog::nouveau_bouton(const QString& caption, char letter) {
    // StrongFocus lets Tab and clicks give the button focus, which demander relies on to focus
    // "Oui".
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString("bouton_") + letter);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet("QPushButton { background: rgb(28, 28, 115); color: yellow; "
                          "border: 1px solid rgb(0, 0, 60); padding: 4px 10px; }");
    // Buttons answer on press, not on release.
    connect(button, &QPushButton::pressed, this,
            [this, letter] { repondre(letter == 'O' || letter == 'N' ? letter : 'E'); });
    return button;
}

// Any letter other than the four answer codes gives nullptr; demander only passes these four.
QPushButton* MessageDialog::bouton(char code) const {
    switch (code) {
    case 'O':
        return oui_;
    case 'N':
        return non_;
    case 'E':
        return annuler_;
    case 'K':
        return ok_;
    default:
        return nullptr;
    }
}

void MessageDialog::libeller_saisies(const QString& avant, const QString& milieu,
                                     const QString& apres) {
    avant_->setText(avant);
    milieu_->setText(milieu);
    apres_->setText(apres);
    // avant_ and the modulo box are never hidden here; only the saisies_ container hides them.
    const bool second = !milieu.isEmpty() || !apres.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{milieu_, caracteres_, apres_}) {
        w->setVisible(second);
    }
}

void MessageDialog::afficher_saisies(bool visible) {
    saisies_->setVisible(visible);
}

char MessageDialog::demander(const QString& title, const QString& code, const QString& message,
                             const QString& caption_non, const QString& caption_oui) {
    title_->setText(title);
    // CRLF is replaced before lone CR, so "a\r\nb\rc" becomes the three lines a, b, c; the reverse
    // order would turn each CRLF into two line breaks.
    message_->setText(QString(message).replace("\r\n", "\n").replace('\r', '\n'));
    // The comparison uses the text as passed, before the line-ending changes; for message 9 both
    // labels hide and the picture shows the text without its "&".
    const bool is_message_9 = message == msg(9);
    title_->setVisible(!is_message_9);
    message_->setVisible(!is_message_9);
    if (is_message_9) {
        image_->setPixmap(image_programme(QSize(417, 120), QString(message).remove('&'),
                                          Qt::transparent, Qt::white));
    }
    image_->setVisible(is_message_9);
    // Captions are set on every call, so the defaults come back after an earlier caller customised
    // them.
    non_->setText(caption_non.isEmpty() ? msg(287) : caption_non);
    oui_->setText(caption_oui.isEmpty() ? msg(286) : caption_oui);
    // A code "ON" shows only Oui and Non. Captions shorter than 8 characters get 11 pt and longer
    // ones 9 pt, so "Annuler" (7) stays at 11 while "WinPhreeq" (9) drops to 9.
    for (const char letter : {'O', 'N', 'E', 'K'}) {
        QPushButton* b = bouton(letter);
        b->setVisible(code.contains(QChar(letter)));
        QFont font = b->font();
        font.setPointSize(b->text().size() < 8 ? 11 : 9);
        b->setFont(font);
    }
    // Always the letter from message 9, whatever message is shown; keyPressEvent compares typed
    // letters with it.
    accelerator_ = accelerateur_message_9();
    // Reset so that a dialog closed without repondre does not report the previous call's answer.
    answer_ = 'E';
    // Sizing comes before centring because the centring uses the new rect().
    ajuster_au_texte();
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    if (oui_->isVisible()) {
        oui_->setFocus();
    }
    // exec runs a local event loop until repondre calls accept; demander then returns the stored
    // letter.
    exec();
    return answer_;
}

void MessageDialog::ajuster_au_texte() {
    // At least the usual 465 x 184; wider for long lines, taller for many, within the screen.
    const QRect room = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    const QMargins margins = layout()->contentsMargins();
    const int text_width = std::max(message_->sizeHint().width(), title_->sizeHint().width());
    // Width is the widest text plus left and right margins (24 + 24 with the constructor's
    // margins), kept between 465 and three quarters of the screen width. Below 620 pixels three
    // quarters is under 465, so the inner max keeps clamp's upper bound at or above its lower one.
    const int width = std::clamp(text_width + margins.left() + margins.right(), 465,
                                 std::max(465, room.width() * 3 / 4));
    // Activating first lets totalHeightForWidth see the current texts and visibility; the height
    // then stays between 184 and the screen height less 40.
    layout()->activate();
    const int height =
        std::clamp(layout()->totalHeightForWidth(width), 184, std::max(184, room.height() - 40));
    resize(width, height);
}

void MessageDialog::repondre(char letter) {
    answer_ = letter;
    accept();
}

void MessageDialog::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter answer before anything else, even while the input row is shown.
    switch (event->key()) {
    case Qt::Key_Escape:
        repondre('E');
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        repondre('O');
        return;
    default:
        break;
    }
    // Keys without text, such as arrows, Tab or modifiers, and every key while the input row is
    // shown go to QDialog's normal handling.
    if (saisies_->isVisible() || event->text().isEmpty()) {
        QDialog::keyPressEvent(event);
        return;
    }
    const QChar typed = event->text().at(0).toUpper();
    // Both sides are upper case, so 'o' and 'O' match the same accelerator; any other text key
    // answers 'E' at once.
    repondre(!accelerator_.isNull() && typed == accelerator_ ? 'O' : 'E');
}

void MessageDialog::mousePressEvent(QMouseEvent* event) {
    // Any mouse button records the offset, but mouseMoveEvent drags only while the left button is
    // held.
    drag_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void MessageDialog::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        move(event->globalPosition().toPoint() - drag_offset_);
    }
}

void MessageDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The gradient spans the current height, so it is rebuilt on every paint from dark blue at the
    // top to cyan at the bottom.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0, 0, 140));
    gradient.setColorAt(1, QColor(28, 205, 208));
    painter.fillRect(rect(), gradient);
}

void MessageDialog::resizeEvent(QResizeEvent* event) {
    QPainterPath outline;
    // The mask is rebuilt on every resize so the rounded outline follows the new size; the path is
    // flattened to a polygon because QRegion is built from one.
    outline.addRoundedRect(rect(), corner_radius / 2.0, corner_radius / 2.0);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    QDialog::resizeEvent(event);
}

namespace {

// QPointer turns null if the dialog is deleted, and dialogue() then creates a new one.
QPointer<MessageDialog> shared_dialog;

void delete_shared_dialog() {
    delete shared_dialog.data();
}

} // namespace

MessageDialog& dialogue() {
    if (!shared_dialog) {
        // Created with no parent, so it belongs to no window and is deleted by the post routine
        // while QCoreApplication is being destroyed.
        shared_dialog = new MessageDialog;
        // Widgets must go before the application object does.
        qAddPostRoutine(delete_shared_dialog);
    }
    return *shared_dialog;
}

char message_dialogue(const QString& title, const QString& code, const QString& message,
                      const QString& caption_non, const QString& caption_oui) {
    return dialogue().demander(title, code, message, caption_non, caption_oui);
}

} // namespace velaqua::gui
