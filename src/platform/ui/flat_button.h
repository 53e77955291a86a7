#pragma once
// The flat buttons that the navigation bar, the tool panels, the letter bars and the list panels are made of, and
// the arrow-key focus they share. Not for use outside these widgets.
//
// Every size is a multiple of the font's height, and icons and arrows are drawn by QIcon and QPainter, so the
// buttons are sharp at any scale.
#include <QAbstractButton>
#include <QPointer>

#include <functional>

namespace q::ui::detail {

class FlatButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look {
        Panel, // a row of the navigation bar: icon and caption, an accent bar while it is checked
        PanelIcon, // a panel that has no room for its row: the icon alone, the caption as its tool tip
        Header, // a section caption: bold, on a shaded band, with an arrow while it can be collapsed
        Item, // a command of a section
        Letter, // a letter button: its text centred
        Tool, // an icon button in a caption bar
    };
    enum class Arrow { None, Expanded, Collapsed };

    FlatButton(Look look, const QString& text, const QIcon& icon, QWidget* parent = nullptr);

    Look look() const { return look_; }
    void setArrow(Arrow arrow);
    Arrow arrow() const { return arrow_; }
    // A line in place of a caption: it keeps its position among the items, and can be neither clicked nor focused.
    void setSeparator(bool separator);
    bool isSeparator() const { return separator_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int iconExtent() const;
    int padding() const;

    Look look_;
    Arrow arrow_ = Arrow::None;
    bool separator_ = false;
    bool hovered_ = false;
};

// One tab stop for a group of buttons: Tab reaches the one that last had the focus, and the arrow keys of the
// directions given, Home and End move among those that can take it now (shown and enabled). Space and Enter click.
class ArrowFocus : public QObject {
    Q_OBJECT
public:
    using Buttons = std::function<QList<QAbstractButton*>()>;
    ArrowFocus(QObject* parent, Buttons buttons, Qt::Orientations arrows = Qt::Horizontal | Qt::Vertical);

    // Call after the group changed: gives the tab stop to the current button, or the first that can take it.
    void refresh();
    // The button now holding the tab stop.
    void setCurrent(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAbstractButton*> reachable() const;
    void watch(QAbstractButton* button);

    Buttons buttons_;
    Qt::Orientations arrows_;
    QPointer<QAbstractButton> current_;
};

// A colour between two others; amount 0 is a, 1 is b.
QColor blend(const QColor& a, const QColor& b, qreal amount);

} // namespace q::ui::detail
