#include "platform/ui/spell_dialog.h"

#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace q::ui {

namespace {

constexpr int suggestionCount = 10;
constexpr qsizetype contextReach = 90; // characters shown on either side of the word, at most

class LineTarget : public SpellTarget {
public:
    explicit LineTarget(QLineEdit* edit) : edit_(edit) { }
    QString text() const override { return edit_->text(); }
    void replace(qsizetype start, qsizetype length, const QString& with) override
    {
        // insert() is an edit of the box: it can be undone and it reaches the box's edit signals.
        edit_->setSelection(int(start), int(length));
        edit_->insert(with);
    }
    void select(qsizetype start, qsizetype length) override
    {
        if (length > 0)
            edit_->setSelection(int(start), int(length));
        else
            edit_->setCursorPosition(int(start));
    }
    qsizetype cursor() const override { return edit_->cursorPosition(); }

private:
    QLineEdit* edit_;
};

// QPlainTextEdit and QTextEdit: positions are those of the document, whose raw text has one character for each
// paragraph end, so they match the text that the words are found in.
template <class Edit> class DocumentTarget : public SpellTarget {
public:
    explicit DocumentTarget(Edit* edit) : edit_(edit) { }
    QString text() const override { return edit_->document()->toRawText(); }
    void replace(qsizetype start, qsizetype length, const QString& with) override
    {
        QTextCursor c = span(start, length);
        c.beginEditBlock();
        c.insertText(with); // keeps the format of the word it replaces
        c.endEditBlock();
    }
    void select(qsizetype start, qsizetype length) override
    {
        edit_->setTextCursor(span(start, length));
        edit_->ensureCursorVisible();
    }
    qsizetype cursor() const override { return edit_->textCursor().position(); }

private:
    QTextCursor span(qsizetype start, qsizetype length) const
    {
        QTextCursor c(edit_->document());
        c.setPosition(int(start));
        c.setPosition(int(start + length), QTextCursor::KeepAnchor);
        return c;
    }
    Edit* edit_;
};

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The word in its line, cut to a readable length at a blank, as rich text with the word marked.
QString contextHtml(const QString& text, WordSpan span)
{
    qsizetype from = span.start;
    while (from > 0 && !isLineEnd(text[from - 1]) && span.start - from < contextReach)
        --from;
    const bool cutBefore = from > 0 && !isLineEnd(text[from - 1]);
    if (cutBefore)
        while (from < span.start && !text[from].isSpace())
            ++from;
    const qsizetype end = span.start + span.length;
    qsizetype to = end;
    while (to < text.size() && !isLineEnd(text[to]) && to - end < contextReach)
        ++to;
    const bool cutAfter = to < text.size() && !isLineEnd(text[to]);
    if (cutAfter)
        while (to > end && !text[to - 1].isSpace())
            --to;
    const QString ellipsis = QStringLiteral("\u2026");
    return QStringLiteral("%1%2<span style=\"color:#c62828; font-weight:600;\">%3</span>%4%5")
        .arg(cutBefore ? ellipsis : QString(), text.mid(from, span.start - from).toHtmlEscaped(),
            text.mid(span.start, span.length).toHtmlEscaped(), text.mid(end, to - end).toHtmlEscaped(),
            cutAfter ? ellipsis : QString());
}

QPushButton* button(const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* caption(const QString& text, const char* name, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

bool isReadOnly(QWidget* edit)
{
    if (auto* e = qobject_cast<QLineEdit*>(edit))
        return e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(edit))
        return e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(edit))
        return e->isReadOnly();
    return true;
}

// F7 in one box. A shortcut of the window on F7 gives way to it while the box has the focus.
class SpellKey : public QObject {
public:
    SpellKey(QWidget* edit, SpellChecker& checker, std::function<void(const SpellCheckResult&)> afterCheck)
        : QObject(edit), edit_(edit), checker_(checker), afterCheck_(std::move(afterCheck))
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F7 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || isReadOnly(edit_))
            return false;
        event->accept();
        if (event->type() == QEvent::KeyPress)
            guard(edit_->window(), [this] {
                const SpellCheckResult result = checkSpelling(edit_, checker_);
                if (afterCheck_)
                    afterCheck_(result);
            });
        return true;
    }

private:
    QWidget* edit_;
    SpellChecker& checker_;
    std::function<void(const SpellCheckResult&)> afterCheck_;
};

} // namespace

std::unique_ptr<SpellTarget> SpellTarget::of(QWidget* edit)
{
    if (auto* e = qobject_cast<QLineEdit*>(edit))
        return std::make_unique<LineTarget>(e);
    if (auto* e = qobject_cast<QPlainTextEdit*>(edit))
        return std::make_unique<DocumentTarget<QPlainTextEdit>>(e);
    if (auto* e = qobject_cast<QTextEdit*>(edit))
        return std::make_unique<DocumentTarget<QTextEdit>>(e);
    return nullptr;
}

SpellDialog::SpellDialog(SpellTarget& target, SpellChecker& checker, QWidget* parent)
    : QDialog(parent), target_(target), checker_(checker), home_(target.cursor())
{
    setObjectName(QStringLiteral("SpellDlg"));
    setWindowTitle(QStringLiteral("Spelling"));
    setWindowIcon(themeIcon(QStringLiteral("tools-check-spelling")));

    context_ = new QTextEdit;
    context_->setObjectName(QStringLiteral("ContextBox"));
    context_->setReadOnly(true);
    context_->setFocusPolicy(Qt::NoFocus);
    context_->setTextInteractionFlags(Qt::NoTextInteraction);
    context_->setFixedHeight(context_->fontMetrics().lineSpacing() * 4 + 12);
    changeTo_ = new QLineEdit;
    changeTo_->setObjectName(QStringLiteral("ChangeTo"));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("SuggestionList"));
    list_->setMinimumHeight(list_->fontMetrics().lineSpacing() * 7);

    auto* ignore = button(QStringLiteral("&Ignore"), "IgnoreBtn");
    auto* ignoreAll = button(QStringLiteral("I&gnore All"), "IgnoreAllBtn");
    addBtn_ = button(QStringLiteral("&Add"), "AddBtn");
    addBtn_->setToolTip(QStringLiteral("Add the word to the user dictionary"));
    changeBtn_ = button(QStringLiteral("&Change"), "ChangeBtn");
    changeBtn_->setDefault(true);
    changeAllBtn_ = button(QStringLiteral("Change A&ll"), "ChangeAllBtn");
    auto* cancel = button(QStringLiteral("Cancel"), "CancelBtn");
    cancel->setIcon(themeIcon(QStringLiteral("dialog-cancel")));
    int width = 0;
    for (QPushButton* b : {ignore, ignoreAll, addBtn_, changeBtn_, changeAllBtn_, cancel})
        width = std::max(width, b->sizeHint().width());
    for (QPushButton* b : {ignore, ignoreAll, addBtn_, changeBtn_, changeAllBtn_, cancel})
        b->setMinimumWidth(std::max(width, 96));

    // The picture of the window: the word and its replacement on the left, what to do with it on the right,
    // each button beside the box it acts on.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(caption(QStringLiteral("&Not in dictionary:"), "ContextLabel", context_), 0, 0);
    grid->addWidget(context_, 1, 0);
    grid->addLayout(Column {ignore, ignoreAll, addBtn_, Stretch {}}.layout(), 1, 1);
    grid->addItem(new QSpacerItem(0, 10), 2, 0);
    grid->addWidget(caption(QStringLiteral("C&hange to:"), "ChangeToLabel", changeTo_), 3, 0);
    grid->addWidget(changeTo_, 4, 0);
    grid->addItem(new QSpacerItem(0, 6), 5, 0);
    grid->addWidget(caption(QStringLiteral("&Suggestions:"), "SuggestionLabel", list_), 6, 0);
    grid->addWidget(list_, 7, 0);
    grid->addLayout(Column {changeBtn_, changeAllBtn_, Stretch {}}.layout(), 4, 1, 4, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(7, 1);
    ui::setLayout(this, Column {grid, Buttons {cancel}});
    setMinimumWidth(540);

    connect(ignore, &QPushButton::clicked, this, &SpellDialog::ignore);
    connect(ignoreAll, &QPushButton::clicked, this, &SpellDialog::ignoreAll);
    connect(addBtn_, &QPushButton::clicked, this, &SpellDialog::add);
    connect(changeBtn_, &QPushButton::clicked, this, &SpellDialog::change);
    connect(changeAllBtn_, &QPushButton::clicked, this, &SpellDialog::changeAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(changeTo_, &QLineEdit::textChanged, this, &SpellDialog::updateButtons);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && (item->flags() & Qt::ItemIsEnabled))
            changeTo_->setText(item->text());
    });
    // Enter is the default button's (Change); a double click changes to the word clicked.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item->flags() & Qt::ItemIsEnabled) {
            changeTo_->setText(item->text());
            change();
        }
    });
}

QStringList SpellDialog::suggestions() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->flags() & Qt::ItemIsEnabled)
            out.append(list_->item(i)->text());
    return out;
}

bool SpellDialog::findNext()
{
    QString text = target_.text();
    while (const auto span = nextWord(text, next_)) {
        const QString word = text.mid(span->start, span->length);
        next_ = span->start + span->length;
        if (checker_.isCorrect(word))
            continue;
        if (const auto it = changeAll_.constFind(word); it != changeAll_.cend()) {
            replace(span->start, span->length, *it);
            text = target_.text();
            continue;
        }
        span_ = *span;
        word_ = word;
        showWord(text);
        return true;
    }
    word_.clear();
    return false;
}

void SpellDialog::showWord(const QString& text)
{
    target_.select(span_.start, span_.length);
    context_->setHtml(contextHtml(text, span_));
    list_->clear();
    const QStringList offered = checker_.suggestions(word_, suggestionCount);
    list_->addItems(offered);
    if (offered.isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("(no suggestions)"), list_);
        none->setFlags(Qt::NoItemFlags);
        changeTo_->setText(word_);
        changeTo_->selectAll();
        changeTo_->setFocus();
    } else {
        list_->setCurrentRow(0);
        list_->setFocus();
    }
    updateButtons();
}

void SpellDialog::updateButtons()
{
    const bool any = !changeTo_->text().trimmed().isEmpty();
    changeBtn_->setEnabled(any);
    changeAllBtn_->setEnabled(any);
}

void SpellDialog::replace(qsizetype start, qsizetype length, const QString& with)
{
    target_.replace(start, length, with);
    const qsizetype delta = with.size() - length;
    if (home_ >= start + length)
        home_ += delta;
    else if (home_ > start)
        home_ = start + with.size();
    if (next_ >= start + length)
        next_ += delta;
    changed_ = true;
}

void SpellDialog::advance()
{
    if (!findNext())
        accept();
}

void SpellDialog::ignore()
{
    advance();
}

void SpellDialog::ignoreAll()
{
    checker_.ignoreAll(word_);
    advance();
}

void SpellDialog::add()
{
    if (!askYesNo(this, QStringLiteral("Add \"%1\" to the user dictionary?").arg(word_)))
        return;
    if (guard(this, [this] { checker_.addWord(word_); }))
        advance();
}

void SpellDialog::change()
{
    const QString with = changeTo_->text().trimmed();
    if (with.isEmpty())
        return;
    if (with != word_)
        replace(span_.start, span_.length, with);
    advance();
}

void SpellDialog::changeAll()
{
    const QString with = changeTo_->text().trimmed();
    if (with.isEmpty())
        return;
    if (with != word_)
        changeAll_.insert(word_, with);
    change();
}

SpellCheckResult checkSpelling(QWidget* edit, SpellChecker& checker)
{
    SpellCheckResult result;
    const std::unique_ptr<SpellTarget> target = SpellTarget::of(edit);
    if (!target)
        return result;
    if (!checker.isReady()) {
        warn(edit, checker.problem());
        return result;
    }
    SpellDialog dialog(*target, checker, edit->window());
    result.completed = !dialog.findNext() || prompts().exec(&dialog) == QDialog::Accepted;
    result.changed = dialog.changed();
    // The word last shown stays marked no longer: the next key would type over it.
    target->select(std::min(dialog.home(), target->text().size()), 0);
    edit->setFocus();
    if (result.completed)
        inform(edit, QStringLiteral("Spell check completed."));
    return result;
}

void enableSpellCheckKey(QWidget* edit, SpellChecker& checker, std::function<void(const SpellCheckResult&)> afterCheck)
{
    new SpellKey(edit, checker, std::move(afterCheck));
}

} // namespace q::ui
