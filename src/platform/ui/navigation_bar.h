#pragma once
// The navigation bar: a column of panels, one of them active. The active panel's caption and content fill the top;
// below them stands one row per panel, and the panels that find no room for a row (a short window, or the user
// dragged the grip above the rows down) show as icons in a strip at the foot, those beyond the strip's width in its
// menu. A click on a row or an icon activates the panel and reports the panel left and the panel entered.
//
// Object names, for a bar named "AdvNavBar1": the caption "AdvNavBar1.caption", the pages "AdvNavBar1.pages", the
// grip "AdvNavBar1.grip", the row of panel 3 "AdvNavBar1.panel3", its icon "AdvNavBar1.panel3.icon", the strip's
// menu button "AdvNavBar1.more" and its entries "AdvNavBar1.more.panel3", "AdvNavBar1.more.larger" and
// "AdvNavBar1.more.smaller". A content widget keeps the name its maker gave it.
#include <QFrame>
#include <QList>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;

namespace q::ui {

namespace detail {
class ArrowFocus;
class FlatButton;
} // namespace detail

class NavigationBar : public QFrame {
    Q_OBJECT
public:
    explicit NavigationBar(const QString& objectName, QWidget* parent = nullptr);

    // Appends a panel and answers its position. icon is a theme icon name. The bar takes the content widget (a
    // ToolPanel, as a rule). The first panel added is active, without a signal.
    int addPanel(const QString& caption, const QString& icon, QWidget* content);
    int count() const { return int(panels_.size()); }

    int activePanel() const { return active_; }
    // Activates a panel: panelActivated follows when the panel changes. A hidden panel can be activated too; a
    // position that does not exist is ignored. (A person's click on the panel that is active already reports it
    // again, with left and entered the same.)
    void setActivePanel(int index);

    QString panelCaption(int index) const;
    QWidget* panelContent(int index) const;
    void setPanelVisible(int index, bool visible);

    // How many panels show as rows, at most; the rest go to the strip. -1, the default, is as many as leave the
    // content a fair share of a short bar.
    int rowCount() const { return rows_; }
    void setRowCount(int rows);
    // How many show as rows now.
    int shownRowCount() const { return shownRows_; }

    QAbstractButton* panelIconButton(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void panelActivated(int left, int entered);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        detail::FlatButton* row;
        detail::FlatButton* icon;
        QWidget* content;
        bool visible = true;
    };
    void arrange();
    void choosePanel(int index); // a person's choice: the active panel again is reported as well
    void fillMenu();
    void showActive();

    QLabel* caption_;
    QStackedWidget* pages_;
    QWidget* grip_;
    QBoxLayout* rowsLayout_;
    QWidget* strip_;
    QBoxLayout* stripLayout_;
    detail::FlatButton* more_;
    QMenu* menu_;
    detail::ArrowFocus* focus_;
    QList<Panel> panels_;
    int active_ = -1;
    int rows_ = -1;
    int shownRows_ = 0;
    int dragFrom_ = -1; // the pointer's height on the grip when the drag began
    int dragRows_ = 0;
};

} // namespace q::ui
