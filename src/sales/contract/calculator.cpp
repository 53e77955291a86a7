#include "sales/contract/calculator.h"

#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <string_view>

namespace q::sales {

namespace {

// A number is cut at this many characters: more than a double holds.
constexpr qsizetype longestNumber = 15;

QString sign(Calculator::Operator o)
{
    switch (o) {
    case Calculator::Operator::Divide:
        return QStringLiteral("/");
    case Calculator::Operator::Multiply:
        return QStringLiteral("*");
    case Calculator::Operator::Subtract:
        return QStringLiteral("-");
    case Calculator::Operator::Add:
        return QStringLiteral("+");
    case Calculator::Operator::None:
        break;
    }
    return {};
}

// The "save as" list and the sale record's field of each entry.
struct SaveAs {
    const char* caption;
    const char* field;
};
constexpr SaveAs saveAsChoices[] = {{"None", ""}, {"Gross commission", "GROSS SELLING"}, {"Company gross", "COMPANYG"},
    {"Other agents", "CONJUNCTION FEE"}, {"Referal", "REF"}, {"Company net", "COMPANYN"}, {"List rep gross", "REP1G"},
    {"Sell rep gross", "REP2G"}};

} // namespace

// --- the arithmetic

QString Calculator::format(double value)
{
    if (value == 0)
        value = 0; // no "-0"
    return QLocale::c().toString(value, 'g', 15);
}

double Calculator::typed() const
{
    bool ok = false;
    const double v = QLocale::c().toDouble(input_, &ok);
    return ok ? v : 0; // "." alone is 0
}

void Calculator::startOver()
{
    expression_.clear();
    input_.clear();
    first_ = 0;
    pending_ = Operator::None;
    failed_ = false;
}

void Calculator::fail(const QString& message)
{
    startOver();
    failed_ = true;
    fresh_ = true;
    result_.reset();
    expression_ = message;
}

bool Calculator::apply(double b, bool percentage)
{
    const double a = first_;
    double v = 0;
    // A percentage is applied as a whole: a x b / 100 rather than a x (b / 100), so that the rate is not first
    // cut to what a double holds of it.
    switch (pending_) {
    case Operator::None:
        v = percentage ? b / 100 : b;
        break;
    case Operator::Add:
        v = percentage ? a + b / 100 : a + b;
        break;
    case Operator::Subtract:
        v = percentage ? a - b / 100 : a - b;
        break;
    case Operator::Multiply:
        v = percentage ? a * b / 100 : a * b;
        break;
    case Operator::Divide:
        if (b == 0) {
            fail(QStringLiteral("Cannot divide by zero"));
            return false;
        }
        v = percentage ? a * 100 / b : a / b;
        break;
    }
    if (!std::isfinite(v)) {
        fail(QStringLiteral("Too large to calculate"));
        return false;
    }
    first_ = v;
    result_ = v;
    return true;
}

void Calculator::digit(QChar c)
{
    if (fresh_) {
        // After a result (or an error) a digit starts a new calculation; the result shown before is gone.
        startOver();
        result_.reset();
        fresh_ = false;
    }
    if (c == u'.' && input_.contains(u'.'))
        return;
    if (input_.size() >= longestNumber)
        return;
    input_ += c;
    expression_ += c;
}

void Calculator::del()
{
    if (failed_) {
        clear();
        return;
    }
    // After a result or an operator there is no number to shorten: the input is emptied and the expression
    // loses its last character. A result so edited is no longer shown, and is not stored.
    if (fresh_)
        result_.reset();
    if (fresh_ || input_.isEmpty()) {
        input_.clear();
        expression_.chop(1);
        return;
    }
    input_.chop(1);
    expression_.chop(1);
}

void Calculator::clear()
{
    startOver();
    fresh_ = true;
    result_.reset();
}

void Calculator::op(Operator o)
{
    if (failed_ || o == Operator::None)
        return;
    if (pending_ != Operator::None && input_.isEmpty()) {
        // A second operator in a row replaces the first.
        expression_.truncate(operatorAt_);
    } else if (pending_ != Operator::None) {
        if (!apply(typed(), false))
            return;
    } else {
        // The first operand: the number typed, or the result shown (nothing typed yet is 0).
        first_ = fresh_ && result_ ? *result_ : typed();
        if (fresh_ || input_.isEmpty())
            expression_ = format(first_);
    }
    pending_ = o;
    fresh_ = false;
    input_.clear();
    operatorAt_ = expression_.size();
    expression_ += u' ' + sign(o) + u' ';
}

void Calculator::percent()
{
    if (fresh_ || input_.isEmpty())
        return;
    expression_ += u'%';
    const double b = typed();
    if (!apply(b, true))
        return;
    pending_ = Operator::None;
    fresh_ = true;
    input_ = expression_ = format(*result_);
}

void Calculator::equals()
{
    if (fresh_ || input_.isEmpty())
        return;
    if (!apply(typed(), false))
        return;
    pending_ = Operator::None;
    fresh_ = true;
    input_ = expression_ = format(*result_);
}

// --- the window

TCalculatorDlg::TCalculatorDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CalculatorDlg"));
    setWindowTitle(QStringLiteral("Calculator"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    equasion_ = new QLabel;
    equasion_->setObjectName(QStringLiteral("equasion"));
    equasion_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    equasion_->setFrameShape(QFrame::StyledPanel);
    equasion_->setFrameShadow(QFrame::Sunken);
    equasion_->setAutoFillBackground(true);
    equasion_->setBackgroundRole(QPalette::Base);
    equasion_->setMargin(6);
    equasion_->setMinimumHeight(44);
    // A long expression shows its end, as a calculator's display does, and never widens the window.
    equasion_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QFont big = equasion_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    equasion_->setFont(big);
    input_ = new QLabel(equasion_);
    input_->setObjectName(QStringLiteral("Label_Input"));
    input_->hide();

    // The keys: name, caption, what they do.
    struct Key {
        const char* name;
        const char* caption;
        std::function<void(Calculator&)> action;
        int row, column;
    };
    const auto digit = [](char d) { return [d](Calculator& c) { c.digit(QChar::fromLatin1(d)); }; };
    const auto op = [](Calculator::Operator o) { return [o](Calculator& c) { c.op(o); }; };
    const Key keys[] = {
        {"Button7", "7", digit('7'), 0, 0},
        {"Button8", "8", digit('8'), 0, 1},
        {"Button9", "9", digit('9'), 0, 2},
        {"ButtonDiv", "Div", op(Calculator::Operator::Divide), 0, 3},
        {"Button4", "4", digit('4'), 1, 0},
        {"Button5", "5", digit('5'), 1, 1},
        {"Button6", "6", digit('6'), 1, 2},
        {"ButtonTimes", "x", op(Calculator::Operator::Multiply), 1, 3},
        {"Button1", "1", digit('1'), 2, 0},
        {"Button2", "2", digit('2'), 2, 1},
        {"Button3", "3", digit('3'), 2, 2},
        {"ButtonMinus", "-", op(Calculator::Operator::Subtract), 2, 3},
        {"Button0", "0", digit('0'), 3, 0},
        {"ButtonPoint", ".", digit('.'), 3, 1},
        {"ButtonPercent", "%", [](Calculator& c) { c.percent(); }, 3, 2},
        {"ButtonPlus", "+", op(Calculator::Operator::Add), 3, 3},
        {"ButtonDel", "Del", [](Calculator& c) { c.del(); }, 4, 0},
        {"ButtonCl", "Cl", [](Calculator& c) { c.clear(); }, 4, 1},
        {"ButtonEquals", "=", [](Calculator& c) { c.equals(); }, 4, 2},
    };
    auto* pad = new QGridLayout;
    pad->setSpacing(4);
    for (const Key& k : keys) {
        auto* b = new QPushButton(QString::fromLatin1(k.caption));
        b->setObjectName(QString::fromLatin1(k.name));
        b->setFocusPolicy(Qt::NoFocus); // the keyboard stays with the window
        b->setAutoDefault(false);
        b->setMinimumSize(52, 36);
        connect(b, &QPushButton::clicked, this, [this, action = k.action] { press(action); });
        // "=" takes the last two places of its row.
        pad->addWidget(b, k.row, k.column, 1, k.caption == std::string_view("=") ? 2 : 1);
    }

    saveas_ = new QComboBox;
    saveas_->setObjectName(QStringLiteral("saveas"));
    for (const SaveAs& s : saveAsChoices)
        saveas_->addItem(QString::fromLatin1(s.caption), QString::fromLatin1(s.field));
    auto* close = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("BitBtn1"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* saveLabel = new QLabel(QStringLiteral("Save as"));
    saveLabel->setBuddy(saveas_);
    ui::setLayout(this, ui::Column {equasion_, pad, ui::Row {saveLabel, saveas_, ui::Stretch {}}, ui::Buttons {close}});

    // The window sees every key first, whichever of its parts has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

QString TCalculatorDlg::saveAsField() const
{
    return saveas_->currentData().toString();
}

void TCalculatorDlg::press(const std::function<void(Calculator&)>& action)
{
    action(calc_);
    equasion_->setText(calc_.expression());
    input_->setText(calc_.input());
}

bool TCalculatorDlg::key(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        press([](Calculator& c) { c.equals(); });
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        press([](Calculator& c) { c.del(); });
        return true;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return false;
    const QChar ch = text.at(0);
    if ((ch >= u'0' && ch <= u'9') || ch == u'.') {
        press([ch](Calculator& c) { c.digit(ch); });
        return true;
    }
    using O = Calculator::Operator;
    const O o = ch == u'+' ? O::Add
        : ch == u'-'       ? O::Subtract
        : ch == u'*'       ? O::Multiply
        : ch == u'/'       ? O::Divide
                           : O::None;
    if (o != O::None) {
        press([o](Calculator& c) { c.op(o); });
        return true;
    }
    if (ch == u'%') {
        press([](Calculator& c) { c.percent(); });
        return true;
    }
    if (ch == u'=') {
        press([](Calculator& c) { c.equals(); });
        return true;
    }
    return false;
}

bool TCalculatorDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && key(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TCalculatorDlg::keyPressEvent(QKeyEvent* event)
{
    if (!key(event))
        QDialog::keyPressEvent(event);
}

CalculatorResult runCalculator(QWidget* owner)
{
    TCalculatorDlg dlg(owner);
    if (owner)
        dlg.move(owner->frameGeometry().topLeft() + QPoint(297, 60));
    // Escape (or the window's close box) leaves without storing; "Close" stores what is shown.
    if (ui::prompts().exec(&dlg) != QDialog::Accepted)
        return {};
    const std::optional<double> result = dlg.calculator().result();
    if (!result)
        return {};
    return {*result, dlg.saveAsField()};
}

} // namespace q::sales
