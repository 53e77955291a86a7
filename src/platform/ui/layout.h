#pragma once
// The layout builder: a window's layout reads as its picture.
//
//   setLayout(this, Column{Form{{"User", user}, {"Password", password}},
//                          Group{"Access", Form{{"Level", level}}},
//                          Stretch{},
//                          Buttons{ok, cancel}});
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class QBoxLayout;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QWidget;
class QAbstractButton;

namespace q::ui {

struct Stretch {
    int factor = 1;
};
struct Spacing {
    int pixels = 12;
};

class Form;
class Row;
class Column;
class Group;
class Buttons;

// One element of a layout: a widget, a layout, a stretch or a spacing.
class Item {
public:
    Item(QWidget* widget) : widget_(widget) { }
    Item(QLayout* layout) : layout_(layout) { }
    Item(Stretch s) : stretch_(s.factor) { }
    Item(Spacing s) : spacing_(s.pixels) { }
    Item(const Form& form);
    Item(const Row& row);
    Item(const Column& column);
    Item(const Group& group);
    Item(const Buttons& buttons);

    void addTo(QBoxLayout* box) const;
    QWidget* widget() const { return widget_; }
    QLayout* layout() const { return layout_; }

private:
    QWidget* widget_ = nullptr;
    QLayout* layout_ = nullptr;
    int stretch_ = 0;
    int spacing_ = 0;
};

// Labelled rows; a row with an empty label spans the width. Labels are aligned right of a common column.
class Form {
public:
    Form(std::initializer_list<std::pair<QString, Item>> rows);
    QFormLayout* layout() const { return layout_; }

private:
    QFormLayout* layout_;
};

class Row {
public:
    Row(std::initializer_list<Item> items);
    QBoxLayout* layout() const { return layout_; }

private:
    QBoxLayout* layout_;
};

class Column {
public:
    Column(std::initializer_list<Item> items);
    QBoxLayout* layout() const { return layout_; }

private:
    QBoxLayout* layout_;
};

class Group {
public:
    Group(const QString& title, const Item& content);
    QGroupBox* box() const { return box_; }

private:
    QGroupBox* box_;
};

// A row of buttons at the foot of a window, pushed to the right.
class Buttons {
public:
    Buttons(std::initializer_list<QAbstractButton*> buttons);
    QBoxLayout* layout() const { return layout_; }

private:
    QBoxLayout* layout_;
};

// The band across the top of a small program's window: its name in large type and a line saying what it is for.
QLabel* banner(const QString& title, const QString& purpose);

// A label in bold, heading a part of a window.
QLabel* heading(const QString& text);

// Gives the widget its layout.
void setLayout(QWidget* widget, const Item& root);

} // namespace q::ui
