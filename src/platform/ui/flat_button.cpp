#include "platform/ui/flat_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace q::ui::detail {

QColor blend(const QColor& a, const QColor& b, qreal amount)
{
    const auto mix = [amount](int x, int y) { return int(std::lround(x + (y - x) * amount)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

FlatButton::FlatButton(Look look, const QString& text, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent), look_(look)
{
    setText(text);
    setIcon(icon);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus); // ArrowFocus hands out the tab stop
    if (look == Look::PanelIcon)
        setToolTip(text);
    setSizePolicy(look == Look::PanelIcon || look == Look::Tool ? QSizePolicy::Fixed : QSizePolicy::Preferred,
        look == Look::Letter ? QSizePolicy::Preferred : QSizePolicy::Fixed);
}

void FlatButton::setArrow(Arrow arrow)
{
    arrow_ = arrow;
    update();
}

void FlatButton::setSeparator(bool separator)
{
    separator_ = separator;
    setAttribute(Qt::WA_TransparentForMouseEvents, separator);
    updateGeometry();
    update();
}

int FlatButton::iconExtent() const
{
    const int h = fontMetrics().height();
    switch (look_) {
    case Look::Panel:
        return int(h * 1.35);
    case Look::PanelIcon:
        return int(h * 1.2);
    case Look::Tool:
        return int(h * 0.9);
    default:
        return h;
    }
}

int FlatButton::padding() const
{
    return std::max(3, fontMetrics().height() / 3);
}

QSize FlatButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const int pad = padding();
    const int ic = iconExtent();
    switch (look_) {
    case Look::Panel:
        return {ic + 3 * pad + fm.horizontalAdvance(text()) + 2 * pad, ic + 3 * pad};
    case Look::PanelIcon:
        return {ic + 3 * pad, ic + 3 * pad};
    case Look::Tool:
        return {ic + 2 * pad, ic + 2 * pad};
    case Look::Header: {
        QFont bold = font();
        bold.setBold(true);
        return {QFontMetrics(bold).horizontalAdvance(text()) + fm.height() * 3, fm.height() + 3 * pad};
    }
    case Look::Item:
        if (separator_)
            return {fm.height(), pad * 2 + 1};
        return {fm.height() * 3 + pad * 3 + fm.horizontalAdvance(text()), fm.height() + 2 * pad};
    case Look::Letter:
        return {fm.horizontalAdvance(text()) + 3 * pad, fm.height() + pad};
    }
    return {};
}

QSize FlatButton::minimumSizeHint() const
{
    if (look_ == Look::Letter)
        return {fontMetrics().horizontalAdvance(text()) + 2 * padding(), fontMetrics().height()};
    if (look_ == Look::Panel || look_ == Look::Header || look_ == Look::Item)
        return {fontMetrics().height() * 3, sizeHint().height()}; // the caption is elided
    return sizeHint();
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor accent = pal.color(QPalette::Highlight);
    const QRect r = rect();
    const int pad = padding();
    const bool enabled = isEnabled();
    const bool hot = enabled && (hovered_ || isDown());

    if (separator_) {
        p.setPen(QPen(pal.color(QPalette::Mid), 1));
        const int y = r.center().y();
        p.drawLine(QPointF(r.left() + pad * 2, y + 0.5), QPointF(r.right() - pad * 2, y + 0.5));
        return;
    }

    // The ground: a band for headers, a soft tint while the mouse is over a button, a firmer one while checked.
    QColor ground;
    if (look_ == Look::Header)
        ground = blend(pal.color(QPalette::Button), accent, hot ? 0.10 : 0.0);
    else if (isChecked())
        ground = blend(pal.color(QPalette::Base), accent, hot ? 0.24 : 0.18);
    else if (hot)
        ground = blend(pal.color(QPalette::Base), accent, isDown() ? 0.16 : 0.08);
    if (ground.isValid()) {
        if (look_ == Look::Header) {
            p.fillRect(r, ground);
        } else {
            const qreal radius = pad * 0.8;
            p.setPen(Qt::NoPen);
            p.setBrush(ground);
            p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), radius, radius);
        }
    }
    if (look_ == Look::Header) {
        p.setPen(QPen(pal.color(QPalette::Midlight).darker(110), 1));
        p.drawLine(QPointF(r.left(), r.bottom() + 0.5), QPointF(r.right() + 1, r.bottom() + 0.5));
    }
    if (isChecked() && look_ == Look::Panel) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        const qreal w = std::max(3, pad);
        p.drawRoundedRect(QRectF(r.left() + 1, r.top() + pad, w, r.height() - 2 * pad), w / 2, w / 2);
    }

    // The icon and the caption.
    const int ic = iconExtent();
    QRect textRect = r.adjusted(pad * 2, 0, -pad * 2, 0);
    if (look_ == Look::Item)
        textRect.setLeft(r.left() + pad * 3);
    if (!icon().isNull() && look_ != Look::Letter) {
        QRect iconRect(0, 0, ic, ic);
        if (look_ == Look::PanelIcon || look_ == Look::Tool)
            iconRect.moveCenter(r.center());
        else
            iconRect.moveTopLeft({textRect.left(), r.top() + (r.height() - ic) / 2});
        icon().paint(&p, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled,
            isChecked() ? QIcon::On : QIcon::Off);
        textRect.setLeft(iconRect.right() + 1 + pad * 2);
    } else if (look_ == Look::Item) {
        textRect.setLeft(textRect.left() + fontMetrics().height() + pad * 2); // items line up with or without icon
    }
    if (arrow_ != Arrow::None)
        textRect.setRight(textRect.right() - fontMetrics().height());

    if (look_ != Look::PanelIcon && look_ != Look::Tool) {
        QFont f = font();
        if (look_ == Look::Header || (look_ == Look::Panel && isChecked()))
            f.setBold(true);
        p.setFont(f);
        QColor ink = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        if (look_ == Look::Item && enabled && hot)
            ink = blend(ink, accent, 0.6);
        p.setPen(ink);
        const Qt::Alignment align = look_ == Look::Letter ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        const QRect box = look_ == Look::Letter ? r : textRect;
        p.drawText(box, int(align), QFontMetrics(f).elidedText(text(), Qt::ElideRight, box.width()));
    }

    // The arrow of a section that can be collapsed: a chevron, down while open and right while closed.
    if (arrow_ != Arrow::None) {
        const qreal s = fontMetrics().height() * 0.22;
        const QPointF c(r.right() - pad * 2 - s, r.center().y() + 0.5);
        QPainterPath path;
        if (arrow_ == Arrow::Expanded) {
            path.moveTo(c.x() - s, c.y() - s / 2);
            path.lineTo(c.x(), c.y() + s / 2);
            path.lineTo(c.x() + s, c.y() - s / 2);
        } else {
            path.moveTo(c.x() - s / 2, c.y() - s);
            path.lineTo(c.x() + s / 2, c.y());
            path.lineTo(c.x() - s / 2, c.y() + s);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(
            QPen(pal.color(QPalette::WindowText), std::max(1.2, s / 2.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }

    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(accent, 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void FlatButton::keyPressEvent(QKeyEvent* event)
{
    // Left closes an open section and Right opens a closed one, as in a tree.
    if ((arrow_ == Arrow::Expanded && event->key() == Qt::Key_Left)
        || (arrow_ == Arrow::Collapsed && event->key() == Qt::Key_Right)) {
        click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FlatButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

ArrowFocus::ArrowFocus(QObject* parent, Buttons buttons, Qt::Orientations arrows)
    : QObject(parent), buttons_(std::move(buttons)), arrows_(arrows)
{
}

QList<QAbstractButton*> ArrowFocus::reachable() const
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : buttons_()) {
        const auto* flat = qobject_cast<FlatButton*>(b);
        if (b->isVisibleTo(b->window()) && b->isEnabled() && !(flat && flat->isSeparator()))
            out << b;
    }
    return out;
}

void ArrowFocus::watch(QAbstractButton* button)
{
    if (!button->property("q_arrowFocus").toBool()) {
        button->setProperty("q_arrowFocus", true);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::pressed, this, [this, button] { setCurrent(button); });
    }
}

void ArrowFocus::refresh()
{
    const QList<QAbstractButton*> all = buttons_();
    for (QAbstractButton* b : all)
        watch(b);
    const QList<QAbstractButton*> can = reachable();
    if (!current_ || !can.contains(current_.data()))
        current_ = can.isEmpty() ? nullptr : can.first();
    for (QAbstractButton* b : all)
        b->setFocusPolicy(b == current_ ? Qt::TabFocus : Qt::NoFocus);
}

void ArrowFocus::setCurrent(QAbstractButton* button)
{
    QAbstractButton* old = current_;
    current_ = button;
    if (old == button)
        return;
    button->setFocusPolicy(Qt::TabFocus);
    if (old && old->hasFocus())
        button->setFocus(Qt::TabFocusReason);
    if (old)
        old->setFocusPolicy(Qt::NoFocus);
}

bool ArrowFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QList<QAbstractButton*> can = reachable();
    const auto at = can.indexOf(qobject_cast<QAbstractButton*>(watched));
    if (at < 0 || can.isEmpty())
        return false;
    const bool across = arrows_ & Qt::Horizontal;
    const bool down = arrows_ & Qt::Vertical;
    qsizetype to = -1;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (key->key() == Qt::Key_Down ? !down : !across)
            return false;
        to = std::min(at + 1, can.size() - 1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (key->key() == Qt::Key_Up ? !down : !across)
            return false;
        to = std::max<qsizetype>(at - 1, 0);
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = can.size() - 1;
        break;
    default:
        return false;
    }
    QAbstractButton* next = can[to];
    next->setFocusPolicy(Qt::TabFocus);
    next->setFocus(Qt::TabFocusReason);
    setCurrent(next);
    return true;
}

} // namespace q::ui::detail
