// The merge works in two steps. The template is compiled once: every merge field and placeholder in the document,
// its headers, footers, tables and text boxes is replaced by a marker, and the parts are written out as literal
// XML between markers. Each record then only fills the markers in, so a thousand letters cost a thousand string
// fills, not a thousand copies of a document tree.
#include "platform/office/merge.h"

#include "platform/base/error.h"
#include "platform/office/docx_package.h"
#include "platform/office/layout_process.h"
#include "platform/office/merge_fields.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace q::office {

namespace {

const char* const nsMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const nsRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QString relImage = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
const QString relHeader = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/header");
const QString relFooter = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer");
const QString relSettings
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings");
const QString relMacros = QStringLiteral("http://schemas.microsoft.com/office/2006/relationships/vbaProject");

constexpr qint64 emuPerCm = 360000;
constexpr qint64 emuPerTwip = 635;
// A picture placeholder that says nothing of its frame gets one of 6 by 4.5 cm.
constexpr qint64 defaultFrameWidth = 6 * emuPerCm;
constexpr qint64 defaultFrameHeight = 45 * emuPerCm / 10;
constexpr qint64 pictureFileLimit = 64ll << 20;

// The element names of one part, under the prefix that the part gives the WordprocessingML namespace.
struct Names {
    std::string p, r, t, rPr, pPr, sectPr, body, tc, tcPr, tcW, txbxContent, fldChar, fldSimple, instrText, del,
        moveFrom, type, headerReference, footerReference, pPrChange, tab, br, drawing;
    std::string fldCharType, instr, val, width, widthType, bookmarkId, rId;

    static Names of(const pugi::xml_node& root)
    {
        std::string w = "w", rel = "r";
        for (pugi::xml_attribute a : root.attributes()) {
            const std::string name = a.name();
            if (name.rfind("xmlns", 0) != 0)
                continue;
            const std::string prefix = name.size() > 6 ? name.substr(6) : std::string();
            if (std::string(a.value()) == nsMain)
                w = prefix;
            else if (std::string(a.value()) == nsRelationships && !prefix.empty())
                rel = prefix;
        }
        const auto q = [&](const char* local) { return w.empty() ? std::string(local) : w + ":" + local; };
        Names n;
        n.p = q("p");
        n.r = q("r");
        n.t = q("t");
        n.rPr = q("rPr");
        n.pPr = q("pPr");
        n.sectPr = q("sectPr");
        n.body = q("body");
        n.tc = q("tc");
        n.tcPr = q("tcPr");
        n.tcW = q("tcW");
        n.txbxContent = q("txbxContent");
        n.fldChar = q("fldChar");
        n.fldSimple = q("fldSimple");
        n.instrText = q("instrText");
        n.del = q("del");
        n.moveFrom = q("moveFrom");
        n.type = q("type");
        n.headerReference = q("headerReference");
        n.footerReference = q("footerReference");
        n.pPrChange = q("pPrChange");
        n.tab = q("tab");
        n.br = q("br");
        n.drawing = q("drawing");
        n.fldCharType = q("fldCharType");
        n.instr = q("instr");
        n.val = q("val");
        n.width = q("w");
        n.widthType = q("type");
        n.bookmarkId = q("id");
        n.rId = rel + ":id";
        return n;
    }
};

bool named(const pugi::xml_node& node, const std::string& name)
{
    return node.type() == pugi::node_element && name == node.name();
}

bool localNamed(const pugi::xml_node& node, const char* local)
{
    if (node.type() != pugi::node_element)
        return false;
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

QString text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

// ---------------------------------------------------------------------------------------------------------------
// Slots: what a marker stands for.

enum class SlotKind {
    Text,
    If,
    Picture,
    Next,
    RecordNumber,
    DocPrId,
    ParaId,
    BookmarkId,
    HeaderRel,
    CopyEnd,
    BodyStart,
    BodyEnd
};

struct Slot {
    SlotKind kind = SlotKind::Text;
    bool instruction = false; // a value inside a field's instruction: one line of text
    int column = -1;
    fields::Switches switches;
    struct IfPiece {
        QString text;
        int slot = -1;
    };
    std::vector<IfPiece> pieces; // If
    qint64 cx = defaultFrameWidth, cy = defaultFrameHeight; // Picture: the frame the picture fits into
    int header = -1; // HeaderRel: the header or footer part
    qint64 bookmark = 0; // BookmarkId: the template's id
    bool paragraph = false; // CopyEnd: the section break needs a paragraph of its own

    bool dependsOnRecord() const
    {
        return kind == SlotKind::Text || kind == SlotKind::If || kind == SlotKind::Picture
            || kind == SlotKind::RecordNumber;
    }
};

struct Chunk {
    QByteArray text; // literal XML before the slot
    int slot = -1;
};
using Pieces = std::vector<Chunk>;

// The columns that the template names, resolved against the data when there is data.
struct Columns {
    const MergeTable* data = nullptr;
    QStringList used;
    QStringList unknown;

    static QString loose(const QString& s)
    {
        QString out;
        for (const QChar c : s)
            if (c.isLetterOrNumber())
                out += c.toLower();
        return out;
    }

    void note(QStringList& list, const QString& name)
    {
        for (const QString& n : list)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return;
        list.append(name);
    }

    int resolve(const QString& name, const QStringList& words = {})
    {
        const QString joined = words.isEmpty() ? name : name + u' ' + words.join(u' ');
        if (!data) {
            note(used, joined);
            return -1;
        }
        int c = data->column(name);
        QString shown = name;
        if (c < 0 && !words.isEmpty()) {
            c = data->column(joined);
            shown = joined;
        }
        if (c < 0) {
            // A word processor may have shown a column's name with underscores for blanks, or without the signs
            // that its field names cannot hold ("Ref1" for "Ref#1").
            const QString l = loose(name);
            for (qsizetype i = 0; !l.isEmpty() && i < data->columns.size(); ++i)
                if (loose(data->columns[i]) == l) {
                    c = int(i);
                    break;
                }
            shown = name;
        }
        note(used, shown);
        if (c < 0)
            note(unknown, shown);
        return c;
    }
};

// ---------------------------------------------------------------------------------------------------------------
// Compiling a part.

class Compiler {
public:
    Compiler(std::vector<Slot>& slots, const QByteArray& nonce, Columns& columns)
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
            Compiler* c;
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

// Splits serialised XML at its markers.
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

// ---------------------------------------------------------------------------------------------------------------
// Filling in.

void appendEscaped(QByteArray& out, const QString& value, bool attribute)
{
    const QByteArray utf8 = value.toUtf8();
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            // Control characters are no XML; a tab or line end here is one that a caller kept.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                break;
            out += ch;
        }
    }
}

// A relationship's target: relative to the folder of the part that names it when the target lies in it.
QString relativeTarget(const QString& from, const QString& to)
{
    const QString folder = QFileInfo(from).path();
    if (to.startsWith(folder + u'/'))
        return to.mid(folder.size() + 1);
    return u'/' + to;
}

struct Image {
    bool ok = false;
    QString part; // "word/media/..."
    QSize size;
};

struct OutputPart {
    QString name; // the part's name in the package
    QString copyOf; // a header or footer made for one copy: the template's part it copies
    QList<Relationship> added;
    QHash<QString, QString> pictureIds; // media part -> relationship id
    QSet<QString> ids; // the ids the part has already
    int next = 1;

    QString newId()
    {
        QString id;
        do
            id = QStringLiteral("rIdQm%1").arg(next++);
        while (ids.contains(id));
        ids.insert(id);
        return id;
    }
};

struct HeaderPart {
    QString name; // as in the template
    QString relType;
    Pieces pieces;
    bool perCopy = false;
};

class Filler {
public:
    Filler(const std::vector<Slot>& slots, const MergeTable& data, Package& package, const MergeRequest& request,
        const Names& names)
        : slots_(slots), data_(data), package_(package), request_(request), n_(names)
    {
    }

    struct Context {
        int cursor = 0;
        int copyStart = 0;
        int copy = 0;
        OutputPart* part = nullptr;
    };

    std::vector<HeaderPart> headers;
    QHash<QPair<int, int>, QString> headerIds; // (header, copy) -> relationship id in the main document
    std::vector<std::unique_ptr<OutputPart>> headerInstances;
    Pieces finalSection;
    OutputPart* main = nullptr;

    void fill(const Pieces& pieces, Context& ctx, QByteArray& out)
    {
        for (const Chunk& c : pieces) {
            out += c.text;
            if (c.slot >= 0)
                fillSlot(slots_[size_t(c.slot)], ctx, out);
        }
    }

    QString value(const Slot& s, const Context& ctx) const
    {
        switch (s.kind) {
        case SlotKind::Text: {
            if (s.column < 0 || ctx.cursor >= data_.records.size())
                return fields::applySwitches(QString(), s.switches);
            return fields::applySwitches(data_.records[ctx.cursor].value(s.column), s.switches);
        }
        case SlotKind::RecordNumber:
            return QString::number(ctx.cursor + 1);
        case SlotKind::If: {
            QList<fields::Piece> pieces;
            for (const Slot::IfPiece& p : s.pieces)
                pieces.append(p.slot < 0 ? fields::Piece {p.text, false}
                                         : fields::Piece {value(slots_[size_t(p.slot)], ctx), true});
            return fields::evaluateIf(pieces);
        }
        default:
            return {};
        }
    }

    int docPrIds = 5000;
    qint64 paraIds = 0x100000;
    qint64 bookmarkStride = 1;

private:
    void appendText(QByteArray& out, const QString& v, bool instruction) const
    {
        if (instruction) {
            QString line = v;
            line.replace(u'\r', u' ').replace(u'\n', u' ');
            appendEscaped(out, line, false);
            return;
        }
        const QByteArray close = "</" + QByteArray::fromStdString(n_.t) + ">";
        const QByteArray open = "<" + QByteArray::fromStdString(n_.t) + " xml:space=\"preserve\">";
        qsizetype from = 0;
        for (qsizetype i = 0; i < v.size(); ++i) {
            const QChar c = v[i];
            if (c != u'\r' && c != u'\n' && c != u'\t')
                continue;
            appendEscaped(out, v.mid(from, i - from), false);
            out += close;
            out += c == u'\t' ? "<" + QByteArray::fromStdString(n_.tab) + "/>"
                              : "<" + QByteArray::fromStdString(n_.br) + "/>";
            out += open;
            if (c == u'\r' && i + 1 < v.size() && v[i + 1] == u'\n')
                ++i;
            from = i + 1;
        }
        appendEscaped(out, v.mid(from), false);
    }

    void fillSlot(const Slot& s, Context& ctx, QByteArray& out)
    {
        switch (s.kind) {
        case SlotKind::Text:
        case SlotKind::If:
        case SlotKind::RecordNumber:
            appendText(out, value(s, ctx), s.instruction);
            break;
        case SlotKind::Next:
            ++ctx.cursor;
            break;
        case SlotKind::Picture:
            picture(s, ctx, out);
            break;
        case SlotKind::DocPrId:
            out += QByteArray::number(++docPrIds);
            break;
        case SlotKind::ParaId:
            // Hexadecimal, below 0x80000000.
            out += QByteArray::number(++paraIds, 16).rightJustified(8, '0').toUpper();
            break;
        case SlotKind::BookmarkId:
            out += QByteArray::number(s.bookmark + qint64(ctx.copy) * bookmarkStride);
            break;
        case SlotKind::HeaderRel:
            out += headerId(s.header, ctx).toUtf8();
            break;
        case SlotKind::CopyEnd:
            if (ctx.cursor + 1 < data_.records.size()) {
                const QByteArray pPr = QByteArray::fromStdString(n_.pPr), p = QByteArray::fromStdString(n_.p);
                if (s.paragraph)
                    out += "<" + p + "><" + pPr + ">";
                fill(finalSection, ctx, out);
                if (s.paragraph)
                    out += "</" + pPr + "></" + p + ">";
            }
            break;
        case SlotKind::BodyStart:
        case SlotKind::BodyEnd:
            break;
        }
    }

    QString headerId(int header, Context& ctx)
    {
        const auto key = qMakePair(header, ctx.copy);
        if (const auto it = headerIds.constFind(key); it != headerIds.constEnd())
            return it.value();
        const HeaderPart& h = headers[size_t(header)];
        const QFileInfo info(h.name);
        auto part = std::make_unique<OutputPart>();
        part->copyOf = h.name;
        do
            part->name = info.path() + u'/' + info.completeBaseName()
                + QStringLiteral("_m%1.xml").arg(ctx.copy + 1 + instanceClashes_);
        while (package_.contains(part->name) && ++instanceClashes_);
        for (const Relationship& r : readRelationships(package_, h.name))
            part->ids.insert(r.id);
        Context hctx;
        hctx.cursor = ctx.copyStart;
        hctx.copyStart = ctx.copyStart;
        hctx.copy = ctx.copy;
        hctx.part = part.get();
        QByteArray xml;
        fill(h.pieces, hctx, xml);
        package_.setPart(part->name, xml);
        const QString id = main->newId();
        main->added.append({id, h.relType, relativeTarget(main->name, part->name), false});
        headerIds.insert(key, id);
        headerInstances.push_back(std::move(part));
        return id;
    }

    const Image& image(const QString& path)
    {
        if (const auto it = images_.constFind(path); it != images_.constEnd())
            return it.value();
        Image img;
        QFile file(path);
        if (file.size() <= pictureFileLimit && file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QByteArray format = reader.format().toLower();
            QSize size = reader.size();
            QString ext;
            if (format == "jpeg" || format == "jpg")
                ext = QStringLiteral("jpeg");
            else if (format == "png" || format == "gif" || format == "bmp")
                ext = QString::fromLatin1(format);
            if (ext.isEmpty() || !size.isValid()) {
                // Another kind of picture (a TIFF, say) goes in as PNG.
                buffer.seek(0);
                QImageReader again(&buffer);
                const QImage decoded = again.read();
                if (!decoded.isNull()) {
                    QByteArray png;
                    QBuffer out(&png);
                    out.open(QIODevice::WriteOnly);
                    decoded.save(&out, "PNG");
                    bytes = png;
                    ext = QStringLiteral("png");
                    size = decoded.size();
                }
            }
            if (!ext.isEmpty() && size.isValid() && size.width() > 0 && size.height() > 0) {
                QString part;
                do
                    part = QStringLiteral("word/media/qm%1.%2").arg(++mediaCount_).arg(ext);
                while (package_.contains(part));
                package_.setPart(part, bytes);
                img.ok = true;
                img.part = part;
                img.size = size;
                extensions.insert(ext);
            }
        }
        return images_.insert(path, img).value();
    }

    void picture(const Slot& s, Context& ctx, QByteArray& out)
    {
        if (s.column < 0 || ctx.cursor >= data_.records.size())
            return;
        const QString stored = data_.records[ctx.cursor].value(s.column).trimmed();
        if (stored.isEmpty())
            return;
        const QString path = request_.resolvePicture ? request_.resolvePicture(stored) : stored;
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        const Image& img = image(path);
        if (!img.ok)
            return;
        OutputPart* part = ctx.part;
        QString id = part->pictureIds.value(img.part);
        if (id.isEmpty()) {
            id = part->newId();
            part->pictureIds.insert(img.part, id);
            part->added.append({id, relImage, relativeTarget(part->name, img.part), false});
        }
        // The picture keeps its proportions within the frame.
        const double scale = std::min(double(s.cx) / img.size.width(), double(s.cy) / img.size.height());
        const qint64 cx = std::max<qint64>(1, qint64(img.size.width() * scale));
        const qint64 cy = std::max<qint64>(1, qint64(img.size.height() * scale));
        const QByteArray t = QByteArray::fromStdString(n_.t);
        const QByteArray ex = QByteArray::number(cx), ey = QByteArray::number(cy);
        const QByteArray docPr = QByteArray::number(++docPrIds);
        out += "</" + t + "><" + QByteArray::fromStdString(n_.drawing) + ">";
        out += "<wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
               "distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\""
            + ex + "\" cy=\"" + ey + "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"" + docPr
            + "\" name=\"Picture " + docPr + "\"/><wp:cNvGraphicFramePr>"
            + "<a:graphicFrameLocks xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
              "noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
            + "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
            + "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            + "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr>"
            + "<pic:cNvPr id=\"0\" name=\"Picture " + docPr + "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
            + "<a:blip xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:embed=\""
            + id.toUtf8() + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
            + "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + ex + "\" cy=\"" + ey + "\"/></a:xfrm>"
            + "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
            + "</wp:inline></" + QByteArray::fromStdString(n_.drawing) + "><" + t + " xml:space=\"preserve\">";
    }

public:
    QSet<QString> extensions; // picture formats added

private:
    const std::vector<Slot>& slots_;
    const MergeTable& data_;
    Package& package_;
    const MergeRequest& request_;
    Names n_;
    QHash<QString, Image> images_;
    int mediaCount_ = 0;
    int instanceClashes_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// The package around the parts.

void addRelationships(
    Package& package, const QString& partName, const QList<Relationship>& added, const QString& baseRelsOf = {})
{
    if (added.isEmpty() && baseRelsOf.isEmpty())
        return;
    const QString source = relationshipPart(baseRelsOf.isEmpty() ? partName : baseRelsOf);
    pugi::xml_document doc;
    if (package.contains(source))
        parseXml(doc, package.part(source), package.what(), source);
    pugi::xml_node root = doc.document_element();
    if (!root) {
        root = doc.append_child("Relationships");
        root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    }
    for (const Relationship& r : added) {
        pugi::xml_node n = root.append_child("Relationship");
        n.append_attribute("Id") = r.id.toUtf8().constData();
        n.append_attribute("Type") = r.type.toUtf8().constData();
        n.append_attribute("Target") = r.target.toUtf8().constData();
    }
    package.setPart(relationshipPart(partName), xmlBytes(doc));
}

void fixContentTypes(Package& package, const QString& mainPart, const QSet<QString>& extensions,
    const std::vector<std::pair<QString, QString>>& overrides)
{
    const QString name = QStringLiteral("[Content_Types].xml");
    pugi::xml_document doc;
    parseXml(doc, package.part(name), package.what(), name);
    pugi::xml_node root = doc.document_element();
    if (!root)
        throw Error(QStringLiteral("%1 is damaged: it names no content types.").arg(package.what()));
    QSet<QString> defaults;
    for (pugi::xml_node d : root.children("Default"))
        defaults.insert(QString::fromUtf8(d.attribute("Extension").value()).toLower());
    for (const QString& ext : extensions) {
        if (defaults.contains(ext))
            continue;
        pugi::xml_node d = root.prepend_child("Default");
        d.append_attribute("Extension") = ext.toUtf8().constData();
        d.append_attribute("ContentType") = ("image/" + ext).toUtf8().constData();
    }
    QHash<QString, QString> typeOf;
    for (pugi::xml_node o = root.child("Override"); o;) {
        pugi::xml_node next = o.next_sibling("Override");
        // A content type for a part that is gone (the macros, say) would be a lie.
        const QString part = QUrl::fromPercentEncoding(o.attribute("PartName").value()).mid(1);
        if (!package.contains(part))
            root.remove_child(o);
        o = next;
    }
    for (pugi::xml_node o : root.children("Override")) {
        const QString part = QString::fromUtf8(o.attribute("PartName").value());
        typeOf.insert(part.toLower(), QString::fromUtf8(o.attribute("ContentType").value()));
        if (part.compare(u'/' + mainPart, Qt::CaseInsensitive) == 0) {
            // The result is a document, whatever the template was (a template, or one with macros, which go).
            o.attribute("ContentType")
                = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
        }
    }
    for (const auto& [part, like] : overrides) {
        pugi::xml_node o = root.append_child("Override");
        o.append_attribute("PartName") = (u'/' + part).toUtf8().constData();
        QString type = typeOf.value((u'/' + like).toLower());
        if (type.isEmpty())
            type = like.contains(QLatin1String("footer"), Qt::CaseInsensitive)
                ? QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml")
                : QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
        o.append_attribute("ContentType") = type.toUtf8().constData();
    }
    package.setPart(name, xmlBytes(doc));
}

// Whether the template was made a catalogue in the word processor (its mail merge's main document type): its
// body is then repeated for every record in one document, as the word processor itself would merge it.
bool declaresCatalogue(const Package& package, const QString& mainPart)
{
    for (const Relationship& r : readRelationships(package, mainPart)) {
        if (r.type != relSettings || r.external)
            continue;
        const QString settings = resolveTarget(mainPart, r.target);
        if (!package.contains(settings))
            return false;
        pugi::xml_document doc;
        parseXml(doc, package.part(settings), package.what(), settings);
        for (pugi::xml_node merge : doc.document_element().children()) {
            if (!localNamed(merge, "mailMerge"))
                continue;
            for (pugi::xml_node type : merge.children()) {
                if (!localNamed(type, "mainDocumentType"))
                    continue;
                for (pugi::xml_attribute a : type.attributes()) {
                    const char* colon = std::strrchr(a.name(), ':');
                    if (std::strcmp(colon ? colon + 1 : a.name(), "val") == 0)
                        return std::strcmp(a.value(), "catalog") == 0;
                }
            }
        }
        return false;
    }
    return false;
}

// A merged document is no main document of a merge: the data source that the template names goes.
void dropMergeSettings(Package& package, const QString& mainPart)
{
    for (const Relationship& r : readRelationships(package, mainPart)) {
        if (r.type != relSettings || r.external)
            continue;
        const QString settings = resolveTarget(mainPart, r.target);
        if (!package.contains(settings))
            return;
        pugi::xml_document doc;
        parseXml(doc, package.part(settings), package.what(), settings);
        bool changed = false;
        for (pugi::xml_node c = doc.document_element().first_child(); c;) {
            pugi::xml_node next = c.next_sibling();
            if (localNamed(c, "mailMerge") || localNamed(c, "attachedTemplate")) {
                doc.document_element().remove_child(c);
                changed = true;
            }
            c = next;
        }
        if (changed)
            package.setPart(settings, xmlBytes(doc));
    }
}

void dropMacros(Package& package, const QString& mainPart)
{
    const QString relsName = relationshipPart(mainPart);
    if (!package.contains(relsName))
        return;
    pugi::xml_document doc;
    parseXml(doc, package.part(relsName), package.what(), relsName);
    bool changed = false;
    for (pugi::xml_node r = doc.document_element().first_child(); r;) {
        pugi::xml_node next = r.next_sibling();
        if (QString::fromUtf8(r.attribute("Type").value()) == relMacros) {
            const QString target = resolveTarget(mainPart, QString::fromUtf8(r.attribute("Target").value()));
            for (const Relationship& inner : readRelationships(package, target))
                if (!inner.external)
                    package.removePart(resolveTarget(target, inner.target));
            package.removePart(relationshipPart(target));
            package.removePart(target);
            doc.document_element().remove_child(r);
            changed = true;
        }
        r = next;
    }
    if (changed)
        package.setPart(relsName, xmlBytes(doc));
}

QString displayName(const QString& path)
{
    return QStringLiteral("The template \"%1\"").arg(QFileInfo(path).fileName());
}

bool needsConversion(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix != u"docx" && suffix != u"docm" && suffix != u"dotx" && suffix != u"dotm";
}

// A .doc (or another format the word processor reads) becomes a .docx first, once per program run and version of
// the file.
QString docxOf(const QString& path)
{
    if (!needsConversion(path))
        return path;
    const QFileInfo info(path);
    if (!info.isFile())
        throw Error(QStringLiteral("%1 does not exist.").arg(displayName(path)));
    static QMutex mutex;
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quandrel-templates-XXXXXX")));
    static QHash<QString, QString> converted;
    const QString key = info.absoluteFilePath() + u'|' + QString::number(info.size()) + u'|'
        + QString::number(info.lastModified().toMSecsSinceEpoch());
    {
        QMutexLocker lock(&mutex);
        if (const QString done = converted.value(key); !done.isEmpty() && QFileInfo::exists(done))
            return done;
    }
    if (!folder.isValid())
        throw Error(QStringLiteral("No folder for converted templates can be made in %1.").arg(QDir::tempPath()));
    const QString target
        = folder.filePath(QStringLiteral("%1-%2.docx").arg(converted.size() + 1).arg(info.completeBaseName()));
    LayoutProcess::instance().convert(path, target, QStringLiteral("docx"));
    QMutexLocker lock(&mutex);
    converted.insert(key, target);
    return target;
}

struct Compiled {
    Package package;
    QString mainPart;
    pugi::xml_document document;
    std::vector<std::pair<QString, std::unique_ptr<pugi::xml_document>>> headerDocs; // name, tree
    std::vector<QString> headerTypes;
    std::vector<Slot> slots;
    QByteArray nonce;
    Names names;
    qint64 maxBookmark = 0;
};

// Reads the template and compiles its document, headers and footers; columns are resolved against `data` when
// it is given.
void compileTemplate(const QString& templatePath, Columns& columns, Compiled& c)
{
    const QString docx = docxOf(templatePath);
    c.package = Package::read(docx, displayName(templatePath));
    c.mainPart = c.package.mainDocument();
    if (!c.package.contains(c.mainPart))
        throw Error(QStringLiteral("%1 is no Word document: it has no %2.").arg(displayName(templatePath), c.mainPart));
    if (!c.package.contains(QStringLiteral("[Content_Types].xml")))
        throw Error(
            QStringLiteral("%1 is no Word document: it names no content types.").arg(displayName(templatePath)));
    c.nonce = "QM" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "_";
    Compiler compiler(c.slots, c.nonce, columns);

    for (const Relationship& r : readRelationships(c.package, c.mainPart)) {
        if (r.external || (r.type != relHeader && r.type != relFooter))
            continue;
        const QString name = resolveTarget(c.mainPart, r.target);
        if (!c.package.contains(name))
            continue;
        auto doc = std::make_unique<pugi::xml_document>();
        parseXml(*doc, c.package.part(name), c.package.what(), name);
        compiler.compile(*doc);
        c.headerDocs.emplace_back(name, std::move(doc));
        c.headerTypes.push_back(r.type);
    }
    parseXml(c.document, c.package.part(c.mainPart), c.package.what(), c.mainPart);
    compiler.compile(c.document);
    c.names = compiler.names();
    c.maxBookmark = compiler.maxBookmark();
}

} // namespace

MergeResult mergeDocument(const MergeRequest& request, const MergeTable& data)
{
    Columns columns;
    columns.data = &data;
    Compiled c;
    compileTemplate(request.templatePath, columns, c);
    if (!columns.unknown.isEmpty()) {
        const QString list = u'"' + columns.unknown.mid(0, 5).join(QStringLiteral("\", \"")) + u'"';
        throw Error(columns.unknown.size() == 1
                ? QStringLiteral("%1 uses the field %2, which the data file has no column for.")
                      .arg(displayName(request.templatePath), list)
                : QStringLiteral("%1 uses the fields %2, which the data file has no columns for.")
                      .arg(displayName(request.templatePath), list));
    }
    if (data.records.isEmpty())
        throw Error(QStringLiteral("The data file holds no record to merge into %1.")
                        .arg(QFileInfo(request.templatePath).fileName()));

    const bool letters = request.kind == MergeKind::Letters && !declaresCatalogue(c.package, c.mainPart);
    const Names& n = c.names;
    Compiler marks(c.slots, c.nonce, columns);
    const auto mark = [&](SlotKind kind) {
        Slot s;
        s.kind = kind;
        return marks.add(s);
    };

    // Headers and footers: in letters, one that shows record values is made anew for every copy.
    std::vector<HeaderPart> headers;
    QHash<QString, int> headerIndex;
    for (size_t i = 0; i < c.headerDocs.size(); ++i) {
        HeaderPart h;
        h.name = c.headerDocs[i].first;
        h.relType = c.headerTypes[i];
        h.pieces = piecesOf(xmlBytes(*c.headerDocs[i].second), c.nonce);
        for (const Chunk& ch : h.pieces)
            h.perCopy = h.perCopy || (ch.slot >= 0 && c.slots[size_t(ch.slot)].dependsOnRecord());
        h.perCopy = h.perCopy && letters;
        headerIndex.insert(h.name.toLower(), int(i));
        headers.push_back(std::move(h));
    }

    pugi::xml_node body = c.document.document_element().child(n.body.c_str());
    if (!body)
        throw Error(QStringLiteral("%1 is damaged: its document has no body.").arg(displayName(request.templatePath)));
    pugi::xml_node finalSect;
    for (pugi::xml_node k = body.last_child(); k; k = k.previous_sibling())
        if (k.type() == pugi::node_element) {
            if (named(k, n.sectPr))
                finalSect = k;
            break;
        }

    if (letters) {
        // A section's references to headers that are made per copy point at the copy's own.
        const QList<Relationship> rels = readRelationships(c.package, c.mainPart);
        QHash<QString, int> headerOfId;
        for (const Relationship& r : rels)
            if (const int h = headerIndex.value(resolveTarget(c.mainPart, r.target).toLower(), -1);
                h >= 0 && headers[size_t(h)].perCopy)
                headerOfId.insert(r.id, h);
        std::vector<pugi::xml_node> sections;
        struct Walker : pugi::xml_tree_walker {
            const Names* n;
            std::vector<pugi::xml_node>* sections;
            bool for_each(pugi::xml_node& node) override
            {
                if (named(node, n->sectPr))
                    sections->push_back(node);
                return true;
            }
        } walker;
        walker.n = &n;
        walker.sections = &sections;
        body.traverse(walker);
        for (pugi::xml_node sect : sections)
            for (pugi::xml_node ref : sect.children()) {
                if (!named(ref, n.headerReference) && !named(ref, n.footerReference))
                    continue;
                pugi::xml_attribute id = ref.attribute(n.rId.c_str());
                const int h = headerOfId.value(QString::fromUtf8(id.value()), -1);
                if (h < 0)
                    continue;
                Slot s;
                s.kind = SlotKind::HeaderRel;
                s.header = h;
                id = marks.marker(marks.add(s)).constData();
            }
        // Each copy starts on a new page, whatever the template's first section says.
        if (!sections.empty()) {
            pugi::xml_node type = sections.front().child(n.type.c_str());
            const std::string v = type.attribute(n.val.c_str()).value();
            if (type && v != "nextPage" && v != "oddPage" && v != "evenPage")
                sections.front().remove_child(type);
        }
        // Each copy but the last ends with the template's last section, in its last paragraph as a word
        // processor puts it, or in a paragraph of its own after a closing table.
        pugi::xml_node last;
        for (pugi::xml_node k = finalSect ? finalSect.previous_sibling() : body.last_child(); k;
             k = k.previous_sibling())
            if (k.type() == pugi::node_element) {
                last = k;
                break;
            }
        Slot end;
        end.kind = SlotKind::CopyEnd;
        if (named(last, n.p) && !last.child(n.pPr.c_str()).child(n.sectPr.c_str())) {
            pugi::xml_node pPr = last.child(n.pPr.c_str());
            if (!pPr)
                pPr = last.prepend_child(n.pPr.c_str());
            const pugi::xml_node change = pPr.child(n.pPrChange.c_str());
            pugi::xml_node at
                = change ? pPr.insert_child_before(pugi::node_pcdata, change) : pPr.append_child(pugi::node_pcdata);
            at.set_value(marks.marker(marks.add(end)).constData());
        } else {
            end.paragraph = true;
            pugi::xml_node at = finalSect ? body.insert_child_before(pugi::node_pcdata, finalSect)
                                          : body.append_child(pugi::node_pcdata);
            at.set_value(marks.marker(marks.add(end)).constData());
        }
    }
    body.prepend_child(pugi::node_pcdata).set_value(marks.marker(mark(SlotKind::BodyStart)).constData());
    (finalSect ? body.insert_child_before(pugi::node_pcdata, finalSect) : body.append_child(pugi::node_pcdata))
        .set_value(marks.marker(mark(SlotKind::BodyEnd)).constData());

    // The document as prefix, body and tail.
    Pieces prefix, content, tail;
    {
        Pieces* into = &prefix;
        for (Chunk& ch : piecesOf(xmlBytes(c.document), c.nonce)) {
            const SlotKind k = ch.slot >= 0 ? c.slots[size_t(ch.slot)].kind : SlotKind::Text;
            if (ch.slot >= 0 && (k == SlotKind::BodyStart || k == SlotKind::BodyEnd)) {
                into->push_back({ch.text, -1});
                into = k == SlotKind::BodyStart ? &content : &tail;
                continue;
            }
            into->push_back(std::move(ch));
        }
    }

    Package& out = c.package;
    Filler filler(c.slots, data, out, request, n);
    filler.bookmarkStride = c.maxBookmark + 1;
    filler.headers = std::move(headers);
    if (finalSect)
        filler.finalSection = piecesOf(xmlBytes(finalSect), c.nonce);
    else
        filler.finalSection = {{"<" + QByteArray::fromStdString(n.sectPr) + "/>", -1}};
    OutputPart mainPart;
    mainPart.name = c.mainPart;
    for (const Relationship& r : readRelationships(out, c.mainPart))
        mainPart.ids.insert(r.id);
    filler.main = &mainPart;

    // Headers and footers that are the same for every copy are filled once, with the first record.
    std::vector<OutputPart> sharedHeaders;
    sharedHeaders.reserve(filler.headers.size());
    for (const HeaderPart& h : filler.headers) {
        if (h.perCopy)
            continue;
        sharedHeaders.emplace_back();
        OutputPart& part = sharedHeaders.back();
        part.name = h.name;
        for (const Relationship& r : readRelationships(out, h.name))
            part.ids.insert(r.id);
        Filler::Context ctx;
        ctx.part = &part;
        QByteArray xml;
        filler.fill(h.pieces, ctx, xml);
        out.setPart(h.name, xml);
    }

    QByteArray document;
    qsizetype bodySize = 0;
    for (const Chunk& ch : content)
        bodySize += ch.text.size() + 64;
    document.reserve(qsizetype(std::min<qint64>(qint64(bodySize) * (data.records.size() + 1), 512ll << 20)));
    Filler::Context ctx;
    ctx.part = &mainPart;
    filler.fill(prefix, ctx, document);
    MergeResult result;
    while (ctx.cursor < data.records.size()) {
        ctx.copyStart = ctx.cursor;
        filler.fill(content, ctx, document);
        ++result.copies;
        ++ctx.cursor;
        ++ctx.copy;
    }
    // The tail (the last section) belongs to the last copy.
    --ctx.copy;
    ctx.cursor = std::min<int>(ctx.cursor, int(data.records.size()) - 1);
    ctx.copyStart = std::min(ctx.copyStart, ctx.cursor);
    filler.fill(tail, ctx, document);
    out.setPart(c.mainPart, document);

    addRelationships(out, c.mainPart, mainPart.added);
    for (const OutputPart& part : sharedHeaders)
        addRelationships(out, part.name, part.added);
    std::vector<std::pair<QString, QString>> overrides;
    for (size_t i = 0; i < filler.headerInstances.size(); ++i) {
        const OutputPart& part = *filler.headerInstances[i];
        addRelationships(out, part.name, part.added, part.copyOf);
        overrides.emplace_back(part.name, part.copyOf);
    }
    dropMacros(out, c.mainPart);
    dropMergeSettings(out, c.mainPart);
    fixContentTypes(out, c.mainPart, filler.extensions, overrides);
    // A long document is packed fast rather than small.
    out.write(request.outputPath, document.size() > (4 << 20) ? 1 : 6);
    if (!letters)
        result.copies = int(data.records.size());
    return result;
}

QStringList templateFields(const QString& templatePath)
{
    Columns columns;
    Compiled c;
    compileTemplate(templatePath, columns, c);
    return columns.used;
}

} // namespace q::office
