// Compiling a template's part: the fields, placeholders and ids of a document become markers, and the part is
// written out as literal XML between them.
#include "platform/office/merge_compile.h"

#include "platform/base/error.h"

#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace q::office::detail {

// ---------------------------------------------------------------------------------------------------------------
// Compiling a part.

class CompilerWork {
public:
    CompilerWork(std::vector<Slot>& slots, const QByteArray& nonce, Columns& columns)
        : slots_(slots), nonce_(nonce), columns_(columns)
    {
    }

    void compile(pugi::xml_document& doc)
    {
        root_ = doc.document_element();
        n_ = Names::of(root_);
        splitFieldRuns(root_);
        std::vector<std::vector<Item>> stories(1);
        collect(root_, 0, stories);
        for (auto& story : stories)
            compileStory(story);
        for (pugi::xml_node p : paragraphs(root_))
            placeholders(p);
        renumberIds(root_);
    }

    const Names& names() const { return n_; }

    QByteArray marker(int slot) const { return nonce_ + QByteArray::number(slot) + '_'; }

    int add(Slot s)
    {
        slots_.push_back(std::move(s));
        return int(slots_.size()) - 1;
    }

private:
    enum class ItemKind { Content, Begin, Separate, End, Instr, Simple };
    struct Item {
        pugi::xml_node node;
        ItemKind kind = ItemKind::Content;
        bool removed = false;
    };
    struct Field {
        int begin = -1, separate = -1, end = -1;
        struct Part {
            QString text;
            Field* child = nullptr;
        };
        std::vector<Part> instruction;
        std::vector<Field*> inResult;
        std::vector<std::unique_ptr<Field>> nested;
    };
    enum class Mode { Normal, Instruction };

    // A run that holds a field character or instruction besides other content is split, one run per piece, so
    // that a field's boundaries are whole runs.
    void splitFieldRuns(pugi::xml_node node)
    {
        for (pugi::xml_node c = node.first_child(); c;) {
            pugi::xml_node next = c.next_sibling();
            if (named(c, n_.r)) {
                int content = 0;
                bool field = false;
                for (pugi::xml_node k : c.children()) {
                    if (k.type() != pugi::node_element || named(k, n_.rPr))
                        continue;
                    ++content;
                    field = field || named(k, n_.fldChar) || named(k, n_.instrText);
                }
                if (field && content > 1) {
                    const pugi::xml_node rPr = c.child(n_.rPr.c_str());
                    for (pugi::xml_node k = c.first_child(); k;) {
                        pugi::xml_node kn = k.next_sibling();
                        if (k.type() == pugi::node_element && !named(k, n_.rPr)) {
                            pugi::xml_node run = node.insert_child_before(n_.r.c_str(), c);
                            if (rPr)
                                run.append_copy(rPr);
                            run.append_move(k);
                        }
                        k = kn;
                    }
                    node.remove_child(c);
                } else {
                    splitFieldRuns(c);
                }
            } else if (c.type() == pugi::node_element) {
                splitFieldRuns(c);
            }
            c = next;
        }
    }

    ItemKind kindOf(const pugi::xml_node& run) const
    {
        for (pugi::xml_node k : run.children()) {
            if (named(k, n_.fldChar)) {
                const std::string t = k.attribute(n_.fldCharType.c_str()).value();
                if (t == "begin")
                    return ItemKind::Begin;
                if (t == "separate")
                    return ItemKind::Separate;
                if (t == "end")
                    return ItemKind::End;
            } else if (named(k, n_.instrText)) {
                return ItemKind::Instr;
            }
        }
        return ItemKind::Content;
    }

    // The runs of each story in document order: the part itself, and each text box, whose paragraphs lie inside a
    // run of the story around it. Deleted text is left out.
    void collect(pugi::xml_node node, size_t story, std::vector<std::vector<Item>>& stories)
    {
        for (pugi::xml_node c : node.children()) {
            if (c.type() != pugi::node_element)
                continue;
            if (named(c, n_.del) || named(c, n_.moveFrom))
                continue;
            if (named(c, n_.txbxContent)) {
                stories.emplace_back();
                collect(c, stories.size() - 1, stories);
            } else if (named(c, n_.r)) {
                stories[story].push_back(Item {c, kindOf(c)});
                boxes(c, stories);
            } else if (named(c, n_.fldSimple)) {
                stories[story].push_back(Item {c, ItemKind::Simple});
                boxes(c, stories);
            } else {
                collect(c, story, stories);
            }
        }
    }

    // The text boxes inside a run or a simple field, each a story of its own.
    void boxes(pugi::xml_node node, std::vector<std::vector<Item>>& stories)
    {
        for (pugi::xml_node c : node.children()) {
            if (c.type() != pugi::node_element)
                continue;
            if (named(c, n_.txbxContent)) {
                stories.emplace_back();
                collect(c, stories.size() - 1, stories);
            } else {
                boxes(c, stories);
            }
        }
    }

    void compileStory(std::vector<Item>& items)
    {
        std::vector<std::unique_ptr<Field>> top;
        std::vector<Field*> stack;
        for (int i = 0; i < int(items.size()); ++i) {
            switch (items[size_t(i)].kind) {
            case ItemKind::Begin: {
                auto f = std::make_unique<Field>();
                f->begin = i;
                Field* raw = f.get();
                if (stack.empty()) {
                    top.push_back(std::move(f));
                } else {
                    Field* parent = stack.back();
                    if (parent->separate < 0)
                        parent->instruction.push_back({QString(), raw});
                    else
                        parent->inResult.push_back(raw);
                    parent->nested.push_back(std::move(f));
                }
                stack.push_back(raw);
                break;
            }
            case ItemKind::Instr:
                if (!stack.empty() && stack.back()->separate < 0)
                    stack.back()->instruction.push_back(
                        {text(items[size_t(i)].node.child(n_.instrText.c_str())), nullptr});
                break;
            case ItemKind::Separate:
                if (!stack.empty() && stack.back()->separate < 0)
                    stack.back()->separate = i;
                break;
            case ItemKind::End:
                if (!stack.empty()) {
                    stack.back()->end = i;
                    stack.pop_back();
                }
                break;
            case ItemKind::Simple:
                if (stack.empty())
                    compileSimple(items[size_t(i)]);
                break;
            case ItemKind::Content:
                break;
            }
        }
        items_ = &items;
        for (auto& f : top)
            compileField(f.get(), Mode::Normal);
        items_ = nullptr;
    }

    static QString literal(const Field* f, bool all)
    {
        QString s;
        for (const auto& part : f->instruction) {
            if (part.child) {
                if (!all)
                    break;
                continue;
            }
            s += part.text;
        }
        return s;
    }

    Field* nestedMergeField(const Field* f) const
    {
        for (const auto& part : f->instruction)
            if (part.child && fields::kind(literal(part.child, false)) == u"MERGEFIELD")
                return part.child;
        return nullptr;
    }

    int textSlot(const QString& instruction, bool inInstruction)
    {
        const fields::MergeField mf = fields::parseMergeField(instruction);
        Slot s;
        s.kind = SlotKind::Text;
        s.instruction = inInstruction;
        s.column = columns_.resolve(mf.name, mf.words);
        s.switches = mf.switches;
        return add(s);
    }

    // The slot of a field whose value is text (a merge field, a record number, an IF over such fields), or -1.
    int valueSlot(const Field* f)
    {
        const QString k = fields::kind(literal(f, false));
        if (k == u"MERGEFIELD")
            return textSlot(literal(f, true), false);
        if (k == u"MERGEREC" || k == u"MERGESEQ") {
            Slot s;
            s.kind = SlotKind::RecordNumber;
            return add(s);
        }
        if (k != u"IF")
            return -1;
        Slot s;
        s.kind = SlotKind::If;
        for (const auto& part : f->instruction) {
            if (!part.child) {
                s.pieces.push_back({part.text, -1});
                continue;
            }
            const int child = valueSlot(part.child);
            if (child < 0)
                return -1;
            s.pieces.push_back({QString(), child});
        }
        return add(s);
    }

    void compileField(Field* f, Mode mode)
    {
        if (f->end < 0) {
            leave(f, mode);
            return;
        }
        const QString k = fields::kind(literal(f, false));
        if (k == u"MERGEFIELD") {
            replace(f, textSlot(literal(f, true), mode == Mode::Instruction), mode);
        } else if (k == u"NEXT") {
            Slot s;
            s.kind = SlotKind::Next;
            replace(f, add(s), mode);
        } else if (k == u"MERGEREC" || k == u"MERGESEQ" || k == u"IF") {
            const int s = valueSlot(f);
            if (s < 0) {
                leave(f, mode);
                return;
            }
            slots_[size_t(s)].instruction = mode == Mode::Instruction;
            replace(f, s, mode);
        } else if (k == u"INCLUDEPICTURE" && nestedMergeField(f) && mode == Mode::Normal) {
            const fields::MergeField mf = fields::parseMergeField(literal(nestedMergeField(f), true));
            Slot s;
            s.kind = SlotKind::Picture;
            s.column = columns_.resolve(mf.name, mf.words);
            frameFromResult(f, s);
            replace(f, add(s), Mode::Normal);
        } else {
            leave(f, mode);
        }
    }

    // A field that is not ours stays as it is; merge fields nested in it are filled in where they stand.
    void leave(Field* f, Mode mode)
    {
        for (const auto& part : f->instruction)
            if (part.child)
                compileField(part.child, Mode::Instruction);
        for (Field* child : f->inResult)
            compileField(child, mode);
    }

    void frameFromResult(const Field* f, Slot& s)
    {
        if (f->separate < 0)
            return;
        for (int i = f->separate + 1; i < f->end; ++i) {
            const Item& it = (*items_)[size_t(i)];
            if (it.removed)
                continue;
            const pugi::xml_node extent
                = it.node.find_node([](const pugi::xml_node& n) { return localNamed(n, "extent"); });
            if (extent) {
                const qint64 cx = extent.attribute("cx").as_llong();
                const qint64 cy = extent.attribute("cy").as_llong();
                if (cx > 0 && cy > 0) {
                    s.cx = cx;
                    s.cy = cy;
                }
                return;
            }
        }
    }

    pugi::xml_node newRun(pugi::xml_node before, const pugi::xml_node& rPr, Mode mode, int slot)
    {
        pugi::xml_node run = before.parent().insert_child_before(n_.r.c_str(), before);
        if (rPr)
            run.append_copy(rPr);
        pugi::xml_node t = run.append_child((mode == Mode::Normal ? n_.t : n_.instrText).c_str());
        t.append_attribute("xml:space") = "preserve";
        t.text() = marker(slot).constData();
        return run;
    }

    // Puts the slot in place of the field: one run in the formatting of the field's result (or of its code when it
    // shows none), and the field's runs go.
    void replace(Field* f, int slot, Mode mode)
    {
        auto& items = *items_;
        pugi::xml_node rPr;
        if (mode == Mode::Normal && f->separate >= 0)
            for (int i = f->separate + 1; i < f->end && !rPr; ++i)
                if (!items[size_t(i)].removed && items[size_t(i)].kind == ItemKind::Content)
                    rPr = items[size_t(i)].node.child(n_.rPr.c_str());
        for (int i = f->begin; i < f->end && !rPr; ++i)
            if (!items[size_t(i)].removed && items[size_t(i)].kind == ItemKind::Instr)
                rPr = items[size_t(i)].node.child(n_.rPr.c_str());
        if (!rPr)
            rPr = items[size_t(f->begin)].node.child(n_.rPr.c_str());
        newRun(items[size_t(f->begin)].node, rPr, mode, slot);
        for (int i = f->begin; i <= f->end; ++i) {
            Item& it = items[size_t(i)];
            if (it.removed)
                continue;
            it.node.parent().remove_child(it.node);
            it.removed = true;
        }
    }

    void compileSimple(Item& item)
    {
        const QString instruction = QString::fromUtf8(item.node.attribute(n_.instr.c_str()).value());
        const QString k = fields::kind(instruction);
        int slot = -1;
        if (k == u"MERGEFIELD") {
            slot = textSlot(instruction, false);
        } else if (k == u"NEXT") {
            Slot s;
            s.kind = SlotKind::Next;
            slot = add(s);
        } else if (k == u"MERGEREC" || k == u"MERGESEQ") {
            Slot s;
            s.kind = SlotKind::RecordNumber;
            slot = add(s);
        } else if (k == u"IF") {
            Slot s;
            s.kind = SlotKind::If;
            s.pieces.push_back({instruction, -1});
            slot = add(s);
        } else {
            return;
        }
        pugi::xml_node rPr;
        for (pugi::xml_node r : item.node.children(n_.r.c_str()))
            if ((rPr = r.child(n_.rPr.c_str())))
                break;
        newRun(item.node, rPr, Mode::Normal, slot);
        item.node.parent().remove_child(item.node);
        item.removed = true;
    }

    // Every paragraph of the part, text boxes' included, in document order.
    std::vector<pugi::xml_node> paragraphs(pugi::xml_node root) const
    {
        std::vector<pugi::xml_node> out;
        struct Walker : pugi::xml_tree_walker {
            const Names* n;
            std::vector<pugi::xml_node>* out;
            bool for_each(pugi::xml_node& node) override
            {
                if (named(node, n->p))
                    out->push_back(node);
                return true;
            }
        } walker;
        walker.n = &n_;
        walker.out = &out;
        root.traverse(walker);
        return out;
    }

    // The text nodes of a paragraph's own runs (not of text boxes inside them, nor of deleted text or fields
    // left as they are).
    void texts(pugi::xml_node node, std::vector<pugi::xml_node>& out) const
    {
        for (pugi::xml_node c : node.children()) {
            if (c.type() != pugi::node_element)
                continue;
            if (named(c, n_.r)) {
                for (pugi::xml_node t : c.children(n_.t.c_str()))
                    out.push_back(t);
            } else if (!named(c, n_.del) && !named(c, n_.moveFrom) && !named(c, n_.fldSimple) && !named(c, n_.p)
                && !named(c, n_.txbxContent) && !named(c, n_.pPr)) {
                texts(c, out);
            }
        }
    }

    // Typed placeholders: «Column» and «picture:Column», also when the word processor split them over runs.
    void placeholders(pugi::xml_node paragraph)
    {
        std::vector<pugi::xml_node> nodes;
        texts(paragraph, nodes);
        if (nodes.empty())
            return;
        std::vector<QString> parts;
        std::vector<qsizetype> starts;
        QString all;
        for (const pugi::xml_node& t : nodes) {
            starts.push_back(all.size());
            parts.push_back(QString::fromUtf8(t.text().get()));
            all += parts.back();
        }
        if (!all.contains(u'\u00AB'))
            return;
        struct Match {
            qsizetype open, close;
            QString content;
        };
        std::vector<Match> matches;
        for (qsizetype i = all.indexOf(u'\u00AB'); i >= 0; i = all.indexOf(u'\u00AB', i + 1)) {
            const qsizetype close = all.indexOf(u'\u00BB', i + 1);
            if (close < 0)
                break;
            const QString content = all.mid(i + 1, close - i - 1);
            if (content.contains(u'\u00AB') || content.trimmed().isEmpty() || content.size() > 255
                || content.contains(QString::fromLatin1(nonce_)))
                continue;
            matches.push_back({i, close, content.trimmed()});
            i = close;
        }
        const auto locate = [&](qsizetype offset) {
            size_t k = 0;
            while (k + 1 < starts.size() && starts[k + 1] <= offset)
                ++k;
            return k;
        };
        // From the last to the first, so that the offsets of the earlier ones stay true.
        for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
            Slot s;
            static const QString pictureWord = QStringLiteral("picture:");
            if (m->content.startsWith(pictureWord, Qt::CaseInsensitive)) {
                s.kind = SlotKind::Picture;
                s.column = columns_.resolve(m->content.mid(pictureWord.size()).trimmed());
            } else {
                s.kind = SlotKind::Text;
                s.column = columns_.resolve(m->content);
            }
            const size_t a = locate(m->open), b = locate(m->close);
            if (s.kind == SlotKind::Picture)
                frameAround(nodes[a], s);
            const int slot = add(s);
            const qsizetype ao = m->open - starts[a], bo = m->close - starts[b];
            if (a == b) {
                parts[a] = parts[a].left(ao) + QString::fromLatin1(marker(slot)) + parts[a].mid(bo + 1);
            } else {
                parts[b] = parts[b].mid(bo + 1);
                for (size_t k = a + 1; k < b; ++k)
                    parts[k].clear();
                parts[a] = parts[a].left(ao) + QString::fromLatin1(marker(slot));
            }
            for (size_t k = a; k <= b; ++k) {
                nodes[k].text() = parts[k].toUtf8().constData();
                if (!nodes[k].attribute("xml:space"))
                    nodes[k].append_attribute("xml:space") = "preserve";
            }
        }
    }

    // The frame of a picture placeholder: its table cell, else its text box, else the default.
    void frameAround(pugi::xml_node node, Slot& s) const
    {
        for (pugi::xml_node a = node.parent(); a; a = a.parent()) {
            if (named(a, n_.tc)) {
                const pugi::xml_node w = a.child(n_.tcPr.c_str()).child(n_.tcW.c_str());
                if (std::string(w.attribute(n_.widthType.c_str()).value()) == "dxa") {
                    // Less the cell's usual margins of 0.19 cm each side.
                    const qint64 twips = w.attribute(n_.width.c_str()).as_llong() - 216;
                    if (twips > 0) {
                        s.cx = twips * emuPerTwip;
                        s.cy = s.cx * 3 / 4;
                    }
                }
                return;
            }
            if (localNamed(a, "inline") || localNamed(a, "anchor")) {
                const pugi::xml_node extent
                    = a.find_child([](const pugi::xml_node& n) { return localNamed(n, "extent"); });
                // Less the text box's usual insets.
                const qint64 cx = extent.attribute("cx").as_llong() - 2 * 91440;
                const qint64 cy = extent.attribute("cy").as_llong() - 2 * 45720;
                if (cx > 0 && cy > 0) {
                    s.cx = cx;
                    s.cy = cy;
                }
                return;
            }
        }
    }

    // Ids that a document holds once are numbered afresh in the merged one, so that each copy has its own: those
    // of drawings and text boxes, of paragraphs (which a word processor may keep to find comments again), and of
    // bookmarks, whose start and end keep their pair within a copy.
    void renumberIds(pugi::xml_node root)
    {
        struct Walker : pugi::xml_tree_walker {
            CompilerWork* c;
            bool for_each(pugi::xml_node& node) override
            {
                if (node.type() != pugi::node_element)
                    return true;
                if (localNamed(node, "docPr") && node.attribute("id")) {
                    Slot s;
                    s.kind = SlotKind::DocPrId;
                    node.attribute("id") = c->marker(c->add(s)).constData();
                } else if (localNamed(node, "bookmarkStart") || localNamed(node, "bookmarkEnd")) {
                    if (pugi::xml_attribute id = node.attribute(c->n_.bookmarkId.c_str())) {
                        Slot s;
                        s.kind = SlotKind::BookmarkId;
                        s.bookmark = id.as_llong();
                        c->maxBookmark_ = std::max(c->maxBookmark_, s.bookmark);
                        id = c->marker(c->add(s)).constData();
                    }
                }
                for (pugi::xml_attribute a : node.attributes()) {
                    const char* name = a.name();
                    const char* colon = std::strchr(name, ':');
                    if (colon && (std::strcmp(colon + 1, "paraId") == 0 || std::strcmp(colon + 1, "textId") == 0)) {
                        Slot s;
                        s.kind = SlotKind::ParaId;
                        a = c->marker(c->add(s)).constData();
                    }
                }
                return true;
            }
        } walker;
        walker.c = this;
        root.traverse(walker);
    }

public:
    qint64 maxBookmark() const { return maxBookmark_; }

private:
    std::vector<Slot>& slots_;
    QByteArray nonce_;
    Columns& columns_;
    pugi::xml_node root_;
    Names n_;
    std::vector<Item>* items_ = nullptr;
    qint64 maxBookmark_ = 0;
};

Compiler::Compiler(std::vector<Slot>& slots, const QByteArray& nonce, Columns& columns)
    : work_(std::make_unique<CompilerWork>(slots, nonce, columns))
{
}

Compiler::~Compiler() = default;

void Compiler::compile(pugi::xml_document& doc)
{
    work_->compile(doc);
}

const Names& Compiler::names() const
{
    return work_->names();
}

QByteArray Compiler::marker(int slot) const
{
    return work_->marker(slot);
}

int Compiler::add(Slot s)
{
    return work_->add(std::move(s));
}

qint64 Compiler::maxBookmark() const
{
    return work_->maxBookmark();
}

Pieces piecesOf(const QByteArray& xml, const QByteArray& nonce)
{
    Pieces out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = xml.indexOf(nonce, from);
        if (at < 0)
            break;
        qsizetype end = at + nonce.size();
        int slot = 0;
        while (end < xml.size() && xml[end] >= '0' && xml[end] <= '9')
            slot = slot * 10 + (xml[end++] - '0');
        if (end >= xml.size() || xml[end] != '_') {
            from = at + 1;
            continue;
        }
        out.push_back({xml.mid(from, at - from), slot});
        from = end + 1;
    }
    out.push_back({xml.mid(from), -1});
    return out;
}

} // namespace q::office::detail
