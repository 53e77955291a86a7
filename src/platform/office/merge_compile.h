#pragma once
// The parts of a merge that compiling a template and filling it in share: the element names of a part, what a
// marker stands for (a slot), literal XML between markers (pieces), the columns a template names, and the compiler
// that turns a part into marked XML. Internal to the merge.
#include "platform/office/merge.h"
#include "platform/office/merge_fields.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace q::office::detail {

inline constexpr const char* nsMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* nsRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline const QString relImage
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
inline const QString relHeader
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/header");
inline const QString relFooter
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer");
inline const QString relSettings
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings");
inline const QString relMacros = QStringLiteral("http://schemas.microsoft.com/office/2006/relationships/vbaProject");

inline constexpr qint64 emuPerCm = 360000;
inline constexpr qint64 emuPerTwip = 635;
// A picture placeholder that says nothing of its frame gets one of 6 by 4.5 cm.
inline constexpr qint64 defaultFrameWidth = 6 * emuPerCm;
inline constexpr qint64 defaultFrameHeight = 45 * emuPerCm / 10;
inline constexpr qint64 pictureFileLimit = 64ll << 20;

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

inline bool named(const pugi::xml_node& node, const std::string& name)
{
    return node.type() == pugi::node_element && name == node.name();
}

inline bool localNamed(const pugi::xml_node& node, const char* local)
{
    if (node.type() != pugi::node_element)
        return false;
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

inline QString text(const pugi::xml_node& node)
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

class CompilerWork;

// Compiles the parts of one template: every merge field, placeholder and id that a copy must have anew becomes a
// marker for a slot.
class Compiler {
public:
    Compiler(std::vector<Slot>& slots, const QByteArray& nonce, Columns& columns);
    ~Compiler();
    Compiler(const Compiler&) = delete;
    Compiler& operator=(const Compiler&) = delete;

    void compile(pugi::xml_document& doc);
    const Names& names() const;
    QByteArray marker(int slot) const;
    int add(Slot s);
    qint64 maxBookmark() const;

private:
    std::unique_ptr<CompilerWork> work_;
};

// Splits serialised XML at its markers.
Pieces piecesOf(const QByteArray& xml, const QByteArray& nonce);

} // namespace q::office::detail
