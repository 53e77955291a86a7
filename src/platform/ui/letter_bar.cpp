#include "platform/ui/letter_bar.h"

#include "platform/ui/flat_button.h"

#include <QBoxLayout>
#include <QKeyEvent>

namespace q::ui {

using detail::FlatButton;

namespace {

// The caption of a button: its letter, both of two, or the first and last of more.
QString shown(const QString& letters)
{
    return letters.size() > 2 ? letters.front() + QChar(0x2013) + letters.back() : letters;
}

} // namespace

LetterBar::LetterBar(const QString& objectName, const QString& alphabet, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), alphabet_(alphabet), orientation_(orientation),
      layout_(new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)),
      focus_(new detail::ArrowFocus(this, [this] {
          QList<QAbstractButton*> all;
          for (FlatButton* b : buttons_)
              all << b;
          return all;
      }))
{
    setObjectName(objectName);
    layout_->setContentsMargins(1, 1, 1, 1);
    layout_->setSpacing(0);
    setSizePolicy(orientation == Qt::Vertical ? QSizePolicy::Fixed : QSizePolicy::Expanding,
        orientation == Qt::Vertical ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    build(int(alphabet_.size()));
}

int LetterBar::buttonExtent() const
{
    // The least room a button needs along the bar.
    const QFontMetrics fm = fontMetrics();
    return orientation_ == Qt::Vertical ? fm.height() + 2 : fm.horizontalAdvance(QStringLiteral("w–w")) + 4;
}

void LetterBar::build(int buttons)
{
    buttons = std::clamp(buttons, 1, std::max(1, int(alphabet_.size())));
    if (buttons == buttons_.size())
        return;
    for (FlatButton* b : std::as_const(buttons_)) {
        b->hide();
        b->setObjectName(QString());
        b->deleteLater();
    }
    buttons_.clear();
    // The last (size mod buttons) buttons carry one letter more than the others: the end of an alphabet holds
    // the letters that fewest names begin with.
    const int size = int(alphabet_.size());
    int from = 0;
    for (int i = 0; i < buttons && from < size; ++i) {
        const int take = size / buttons + (i >= buttons - size % buttons ? 1 : 0);
        const QString letters = alphabet_.mid(from, take);
        from += take;
        auto* b = new FlatButton(FlatButton::Look::Letter, shown(letters), QIcon(), this);
        b->setObjectName(objectName() + QLatin1Char('.') + letters);
        b->setProperty("letters", letters);
        b->setToolTip(letters.size() > 1 ? letters : QString());
        b->installEventFilter(this);
        connect(b, &QAbstractButton::clicked, this, [this, letters] { Q_EMIT lettersClicked(letters); });
        layout_->addWidget(b, 1);
        if (isVisible())
            b->show();
        buttons_ << b;
    }
    focus_->refresh();
}

QStringList LetterBar::groups() const
{
    QStringList out;
    for (const FlatButton* b : buttons_)
        out << b->property("letters").toString();
    return out;
}

QAbstractButton* LetterBar::buttonFor(QChar letter) const
{
    for (FlatButton* b : buttons_)
        if (b->property("letters").toString().contains(letter))
            return b;
    return nullptr;
}

QSize LetterBar::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const int across = fm.horizontalAdvance(QStringLiteral("w–w")) + 6;
    const int along = int(alphabet_.size()) * (fm.height() + 2) + 2;
    return orientation_ == Qt::Vertical ? QSize(across, along) : QSize(along, fm.height() + 8);
}

QSize LetterBar::minimumSizeHint() const
{
    const QSize s = sizeHint();
    return orientation_ == Qt::Vertical ? QSize(s.width(), buttonExtent() + 2) : QSize(buttonExtent() + 2, s.height());
}

void LetterBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int length = (orientation_ == Qt::Vertical ? height() : width()) - 2;
    build(length / buttonExtent());
}

bool LetterBar::eventFilter(QObject* watched, QEvent* event)
{
    // Typing a letter on the bar clicks the button that carries it.
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed.front().isLetterOrNumber()) {
            QAbstractButton* b = buttonFor(typed.front().toLower());
            if (!b)
                b = buttonFor(typed.front().toUpper());
            if (b) {
                focus_->setCurrent(b);
                b->setFocus(Qt::TabFocusReason);
                b->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace q::ui
