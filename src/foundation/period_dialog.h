#pragma once
// The period window ("Period selection"): the begin and end dates of a report or list period, typed or set by one
// of 18 quick selections. The caller sets the prompt, shows it, and on OK reads both dates.
#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>

class QDateEdit;
class QPlainTextEdit;
class QPushButton;

namespace q::foundation {

struct Period {
    QDate begin;
    QDate end;
};

// The quick selections by Tag: 0 to 8 by months, 9 to 17 by years.
constexpr int quickSelectionCount = 18;
QString quickSelectionCaption(int tag);
// The dates a quick selection gives on the day. Month and year steps keep the day of the month, or take the last
// day of a shorter month.
Period quickSelection(int tag, const QDate& today);

class Tperioddlg : public QDialog {
    Q_OBJECT
public:
    explicit Tperioddlg(QWidget* parent = nullptr);

    // The caller's prompt at the top.
    void setPrompt(const QString& text);
    // The begin date that the window opens with (today, unless the caller sets another).
    void setStartDate(const QDate& date);
    QDate startDate() const;
    QDate endDate() const;
    // OK was pressed.
    bool ok() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(int tag);

    bool ok_ = false;
    QDate today_; // as it was when the window was made
    QPlainTextEdit* memo_;
    QDateEdit* start_;
    QDateEdit* end_;
    QPushButton* cancel_;
};

// Shows the window modally over the parent with the prompt (lines joined by line breaks); the two dates after OK,
// nullopt after Cancel.
std::optional<Period> askPeriod(QWidget* parent, const QString& prompt);

} // namespace q::foundation
