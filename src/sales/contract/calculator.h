#pragma once
// The calculator (`TCalculatorDlg`, "Calculator") that the contract window opens from its "Start calculator"
// picture; its result can be stored into one of seven fields of the sale record.
//
// Its arithmetic is `Calculator`, a value without a window: an ordinary calculator that works from left to right
// ("1 + 2 x 3 =" is 9), continues from a result when an operator follows it, starts anew when a digit does, and
// takes "%" as a percentage of the pending operand, computed without rounding (2.125 % of 400000 is 8500). A
// division by zero is an error that leaves no result to store. Each opening of the window starts afresh.
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;

namespace q::sales {

class Calculator {
public:
    // The operators by the Tag of their buttons.
    enum class Operator { None = 0, Divide = 1, Multiply = 2, Subtract = 3, Add = 4 };

    // "0" .. "9" and "."; a second point in a number is ignored.
    void digit(QChar c);
    // "Del": the last character of the number being typed; after a result or an operator, the input is emptied
    // and the expression loses its last character.
    void del();
    // "Cl": everything, the result included.
    void clear();
    // "+", "-", "x", "Div": after a number with an operator pending, that operation first; with no number since
    // the last operator, the operator is replaced.
    void op(Operator o);
    // "%": the number typed is a percentage of the pending operand (of 1 without one), and the result follows.
    void percent();
    // "=": nothing while no number is being typed.
    void equals();

    // `equasion`: the expression as typed, then its result or the error.
    QString expression() const { return expression_; }
    // `Label_Input`: the number being typed, or the result shown.
    QString input() const { return input_; }
    // CalcResult: the result on display, which is what is stored; none before the first, after an error, and
    // while a new number or operator is being entered, so that nothing else is stored.
    std::optional<double> result() const { return fresh_ ? result_ : std::nullopt; }
    bool failed() const { return failed_; }

    // A result as the display writes it: the shortest general form, to 15 significant digits.
    static QString format(double value);

private:
    double typed() const;
    // Applies the pending operator to the first operand and b; false (and the error shown) when it cannot.
    bool apply(double b, bool percentage);
    void fail(const QString& message);
    void startOver();

    QString expression_, input_;
    double first_ = 0;
    Operator pending_ = Operator::None;
    qsizetype operatorAt_ = 0; // where the pending operator's sign starts in the expression
    bool fresh_ = true; // the display shows a result (or nothing): the next digit starts a new calculation
    bool failed_ = false;
    std::optional<double> result_;
};

class TCalculatorDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCalculatorDlg(QWidget* owner = nullptr);

    const Calculator& calculator() const { return calc_; }
    // The sale record's field that the "save as" list names; empty for "None".
    QString saveAsField() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A key as its button: answers whether the calculator took it.
    bool key(const QKeyEvent* event);
    void press(const std::function<void(Calculator&)>& action);

    Calculator calc_;
    QLabel* equasion_;
    QLabel* input_;
    QComboBox* saveas_;
};

struct CalculatorResult {
    double CalcResult = 0;
    // The "save as" choice: the sale record's field to store it in; empty for "None", and when there is no result
    // to store (none computed, or an error).
    QString field;
};

// Runs the calculator modally, stay-on-top, 60 pixels below and 297 to the right of the owner's top-left corner.
CalculatorResult runCalculator(QWidget* owner);

} // namespace q::sales
