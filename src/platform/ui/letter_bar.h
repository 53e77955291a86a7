#pragma once
// A letter bar: buttons over an alphabet, one letter each, standing beside a list to jump in it. Where the bar is
// too short for a button per letter, a button carries several consecutive letters, spread as evenly as the room
// allows; a click reports the letters of its button.
//
// Object names, for a bar named "AdvButtonsBar1": each button is the bar's name, a dot and its letters, such as
// "AdvButtonsBar1.m" or, in a short bar, "AdvButtonsBar1.xyz".
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QBoxLayout;

namespace q::ui {

namespace detail {
class ArrowFocus;
class FlatButton;
} // namespace detail

class LetterBar : public QWidget {
    Q_OBJECT
public:
    LetterBar(const QString& objectName, const QString& alphabet, Qt::Orientation orientation = Qt::Vertical,
        QWidget* parent = nullptr);

    const QString& alphabet() const { return alphabet_; }
    // The letters of each button, in order; together they are the alphabet.
    QStringList groups() const;
    // The button that carries a letter; nullptr for a letter outside the alphabet.
    QAbstractButton* buttonFor(QChar letter) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void lettersClicked(const QString& letters);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(int buttons);
    int buttonExtent() const;

    QString alphabet_;
    Qt::Orientation orientation_;
    QBoxLayout* layout_;
    QList<detail::FlatButton*> buttons_;
    detail::ArrowFocus* focus_;
};

} // namespace q::ui
