#include "foundation/period_dialog.h"

#include "platform/base/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace q::foundation {

namespace {
const char* const captions[quickSelectionCount] = {"Last 9 months", "Last 6 months", "Last 3 months", "Last month",
    "This month", "Next month", "Next 3 months", "Next 6 months", "Next 9 months", "Last 4 years", "Last 3 years",
    "Last 2 years", "Last year", "Year to date", "Remainder of year", "Next year", "Next 2 years", "Next 3 years"};

Period wholeMonth(const QDate& today, int months)
{
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(months);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

QDateEdit* datePicker(const char* name)
{
    auto* d = new QDateEdit;
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}
} // namespace

QString quickSelectionCaption(int tag)
{
    return tag >= 0 && tag < quickSelectionCount ? QString::fromLatin1(captions[tag]) : QString();
}

Period quickSelection(int tag, const QDate& today)
{
    // QDate's month and year steps already fall back to the last day of a shorter month.
    switch (tag) {
    case 0:
        return {today.addMonths(-9), today};
    case 1:
        return {today.addMonths(-6), today};
    case 2:
        return {today.addMonths(-3), today};
    case 3:
        return wholeMonth(today, -1);
    case 4:
        return wholeMonth(today, 0);
    case 5:
        return wholeMonth(today, 1);
    case 6:
        return {today, today.addMonths(3)};
    case 7:
        return {today, today.addMonths(6)};
    case 8:
        return {today, today.addMonths(9)};
    case 9:
        return {today.addYears(-4), today};
    case 10:
        return {today.addYears(-3), today};
    case 11:
        return {today.addYears(-2), today};
    case 12:
        return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
    case 13:
        return {QDate(today.year(), 1, 1), today};
    case 14:
        return {today, QDate(today.year(), 12, 31)};
    case 15:
        return {today, today.addYears(1)};
    case 16:
        return {today, today.addYears(2)};
    case 17:
        return {today, today.addYears(3)};
    default:
        return {today, today};
    }
}

Tperioddlg::Tperioddlg(QWidget* parent) : QDialog(parent), today_(today())
{
    setObjectName(QStringLiteral("perioddlg"));
    setWindowTitle(QStringLiteral("Period selection"));

    memo_ = new QPlainTextEdit(QStringLiteral("Select the period of time over which to print the "));
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setFocusPolicy(Qt::NoFocus);
    memo_->setFrameShape(QFrame::NoFrame);
    memo_->viewport()->setAutoFillBackground(false);
    memo_->document()->setDocumentMargin(0); // the prompt's text lines up with the labels below it
    memo_->setFixedHeight(memo_->fontMetrics().lineSpacing() * 2 + 4);

    start_ = datePicker("StartDate");
    end_ = datePicker("EndDate");
    start_->setDate(today_);
    end_->setDate(today_.addDays(1));

    auto* months = new QWidget;
    months->setObjectName(QStringLiteral("Months"));
    auto* years = new QWidget;
    years->setObjectName(QStringLiteral("Years"));
    auto* monthsLayout = new QVBoxLayout(months);
    auto* yearsLayout = new QVBoxLayout(years);
    for (auto [layout, title] : {std::pair {monthsLayout, "Months"}, std::pair {yearsLayout, "Years"}}) {
        auto* heading = new QLabel(QString::fromLatin1(title));
        heading->setObjectName(QString::fromLatin1(title) + QStringLiteral("Heading"));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        layout->addWidget(heading);
    }
    // The two columns are one group: one selection stays marked until another is chosen.
    auto* quick = new QButtonGroup(this);
    for (int tag = 0; tag < quickSelectionCount; ++tag) {
        auto* b = new QRadioButton(quickSelectionCaption(tag));
        b->setObjectName(QStringLiteral("RadioButton%1").arg(tag + 1));
        b->setProperty("tag", tag);
        quick->addButton(b, tag);
        (tag < 9 ? monthsLayout : yearsLayout)->addWidget(b);
    }
    monthsLayout->addStretch(1);
    yearsLayout->addStretch(1);
    connect(quick, &QButtonGroup::idClicked, this, &Tperioddlg::apply);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setIcon(ui::themeIcon(QStringLiteral("dialog-ok")));
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    cancel_->setIcon(ui::themeIcon(QStringLiteral("dialog-cancel")));

    ui::setLayout(this,
        ui::Column {memo_, ui::Form {{QStringLiteral("Begin"), start_}, {QStringLiteral("End"), end_}},
            ui::Group {QStringLiteral("Quick selection"), ui::Row {months, ui::Spacing {24}, years, ui::Stretch {}}},
            ui::Buttons {ok, cancel_}});
    // Neither button is the default: Enter in a date picker does not close the window.
    for (QPushButton* b : {ok, cancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(ok, &QPushButton::clicked, this, [this] {
        ok_ = true;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        ok_ = false;
        reject();
    });
}

void Tperioddlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cancel_->setFocus();
}

void Tperioddlg::setPrompt(const QString& text)
{
    memo_->setPlainText(text);
    // Room for every line the caller wrote, and for two at least, each line unwrapped.
    const QStringList written = text.split(u'\n');
    const int lines = std::max(2, static_cast<int>(written.size()));
    memo_->setFixedHeight(memo_->fontMetrics().lineSpacing() * lines + 4);
    int widest = 0;
    for (const QString& line : written)
        widest = std::max(widest, memo_->fontMetrics().horizontalAdvance(line));
    // Sized to its text, the memo never scrolls; a scroll bar would take the width that the lines need.
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setMinimumWidth(widest + 16);
}

void Tperioddlg::setStartDate(const QDate& date)
{
    start_->setDate(date);
}

QDate Tperioddlg::startDate() const
{
    return start_->date();
}

QDate Tperioddlg::endDate() const
{
    return end_->date();
}

void Tperioddlg::apply(int tag)
{
    // "This month" and the whole-year selections take the day the window was made; the others the day it is now.
    const bool dayMade = tag == 4 || (tag >= 12 && tag <= 14);
    const Period p = quickSelection(tag, dayMade ? today_ : today());
    start_->setDate(p.begin);
    end_->setDate(p.end);
}

std::optional<Period> askPeriod(QWidget* parent, const QString& prompt)
{
    Tperioddlg dlg(parent);
    dlg.setPrompt(prompt);
    ui::prompts().exec(&dlg);
    if (!dlg.ok())
        return std::nullopt;
    return Period {dlg.startDate(), dlg.endDate()};
}

} // namespace q::foundation
