#pragma once
// A tool panel: a column of sections, each a caption over a list of commands. A click on a command reports the
// positions of its section and of the item within it, counted from 0 at the top; hidden sections and items keep
// their positions, so a handler can tell its commands apart by these two numbers alone.
//
//   auto* panel = new ToolPanel("AdvToolPanel5", {
//       {"Find", {"All appraisals", {"Enquiry from", "mail-message"}, "Street"}},
//       {"Wizard", {"Listing wizard"}, ToolSection::Fixed},
//       {"Appraised by ..", {}},
//   });
//   connect(panel, &ToolPanel::itemClicked, this, [](int section, int item) { ... });
//
// Object names: the panel has the caller's name (say "AdvToolPanel5"); the caption of section 2 is
// "AdvToolPanel5.section2" and its item 3 is "AdvToolPanel5.section2.item3". Items renumber when their section is
// rebuilt, and only then.
#include <QIcon>
#include <QList>
#include <QScrollArea>
#include <QString>

class QBoxLayout;
class QAbstractButton;

namespace q::ui {

namespace detail {
class ArrowFocus;
class FlatButton;
} // namespace detail

struct ToolItem {
    QString caption;
    QString icon; // a theme icon name; no picture when empty
    bool enabled = true;
    bool line = false; // a dividing line in place of a command; it takes a position like any item

    ToolItem(const char* caption) : caption(QString::fromUtf8(caption)) { }
    ToolItem(QString caption, QString icon = {}, bool enabled = true)
        : caption(std::move(caption)), icon(std::move(icon)), enabled(enabled)
    {
    }
    static ToolItem divider()
    {
        ToolItem item {QString()};
        item.line = true;
        return item;
    }
};

struct ToolSection {
    enum Kind { Collapsible, Fixed };
    QString caption;
    QList<ToolItem> items;
    Kind kind = Collapsible; // a fixed section always shows its items
    QString icon;
};

class ToolPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit ToolPanel(const QString& objectName, const QList<ToolSection>& sections = {}, QWidget* parent = nullptr);

    // Appends a section or an item and answers its position.
    int addSection(const ToolSection& section);
    int addItem(int section, const ToolItem& item);
    // Removes every item of a section, which keeps its position and caption; new items count from 0 again.
    void clearItems(int section);
    // Removes every section.
    void clear();

    int sectionCount() const { return int(sections_.size()); }
    int itemCount(int section) const;

    QString sectionCaption(int section) const;
    // Only a collapsible section opens and closes by the user's hand; any can be set either way here.
    bool isCollapsed(int section) const;
    void setCollapsed(int section, bool collapsed);
    // A section that is not shown takes no room, and keeps its position and items.
    bool isSectionVisible(int section) const;
    void setSectionVisible(int section, bool visible);

    QString itemCaption(int section, int item) const;
    bool isItemEnabled(int section, int item) const;
    void setItemEnabled(int section, int item, bool enabled);
    bool isItemVisible(int section, int item) const;
    void setItemVisible(int section, int item, bool visible);

    // The caption button of a section and the button of an item; nullptr for a position that does not exist.
    // Positions out of range are ignored everywhere else, as Qt's own containers of widgets do.
    QAbstractButton* sectionButton(int section) const;
    QAbstractButton* itemButton(int section, int item) const;

Q_SIGNALS:
    void itemClicked(int section, int item);
    // The user opened or closed a section.
    void sectionToggled(int section, bool collapsed);

private:
    struct Section {
        detail::FlatButton* header;
        QWidget* body;
        QBoxLayout* items;
        QList<detail::FlatButton*> buttons;
        bool collapsible;
        bool collapsed = false;
        bool visible = true;
    };
    Section* find(int section);
    const Section* find(int section) const;
    detail::FlatButton* item(int section, int item) const;
    void toggle(detail::FlatButton* header);
    void clicked(detail::FlatButton* button);
    void showSection(Section& s);

    QWidget* column_;
    QBoxLayout* sectionsLayout_;
    QList<Section> sections_;
    detail::ArrowFocus* focus_;
};

} // namespace q::ui
