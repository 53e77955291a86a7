// The merge engine on documents written the way word processors write them.
#include "docx_fixture.h"
#include "platform/base/error.h"
#include "platform/office/docx_package.h"
#include "platform/office/merge.h"
#include "platform/office/merge_fields.h"
#include "support/printers.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using namespace q;
using namespace q::office;
using namespace q::test;

namespace {

const QString lq = QStringLiteral("\u00AB"), rq = QStringLiteral("\u00BB");

QString ph(const QString& name)
{
    return lq + name + rq;
}

MergeTable client()
{
    return data({"Name", "Rural address", "Careof", "Price", "Listing date", "Ad text", "Ref#1", "Note", "Empty"},
        {{"john smith", "RMB 12 Hill Road", "Acme Pty Ltd", "450000", "05 March 2004", "Line one\r\nLine two", "A-17",
            "<b>Tom & \"Jo\"</b> ]]>", ""}});
}

class Merge : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    QString merge(const Docx& doc, const MergeTable& table, MergeKind kind = MergeKind::Letters)
    {
        doc.write(path("template.docx"));
        MergeRequest r;
        r.templatePath = path("template.docx");
        r.outputPath = path("merged.docx");
        r.kind = kind;
        r.resolvePicture = [this](const QString& stored) { return path(stored); };
        mergeDocument(r, table);
        return r.outputPath;
    }
};

TEST_F(Merge, FillsFieldsAndPlaceholdersWhereverTheyStand)
{
    const auto mf = [](const QString& instruction) { return field({instruction}); };
    const struct {
        const char* what;
        QString body;
        QStringList expected;
    } cases[] = {
        {"simple field", para(run("To ") + simpleField(" MERGEFIELD Name ")), {"To john smith"}},
        {"complex field split over runs", para(field({" MERGE", "FIELD \"Rural ", "address\" \\* MERGEFORMAT "})),
            {"RMB 12 Hill Road"}},
        {"placeholder split over runs", para(run("Dear " + lq + "Na") + run("me" + rq) + run(",")),
            {"Dear john smith,"}},
        {"placeholder in runs of its own", para(run(lq) + run("Ref#1") + run(rq + " and " + ph("Name"))),
            {"A-17 and john smith"}},
        {"upper case", para(mf(" MERGEFIELD Name \\* Upper ")), {"JOHN SMITH"}},
        {"each word capitalised", para(mf(" MERGEFIELD Name \\* Caps ")), {"John Smith"}},
        {"first word capitalised", para(mf(" MERGEFIELD Name \\* FirstCap ")), {"John smith"}},
        {"text before and after", para(mf(" MERGEFIELD Careof \\b \"C/- \" \\f \".\" ")), {"C/- Acme Pty Ltd."}},
        {"no text round an empty value", para(run("[") + mf(" MERGEFIELD Empty \\b \"C/- \" ") + run("]")), {"[]"}},
        {"number picture", para(mf(" MERGEFIELD Price \\# \"$#,##0.00\" ")), {"$450,000.00"}},
        {"date picture", para(mf(" MERGEFIELD \"Listing date\" \\@ \"dddd, d/MM/yy\" ")), {"Friday, 5/03/04"}},
        {"IF over nested fields",
            para(field({"IF ", mf(" MERGEFIELD Careof "), " <> \"\" \"C/- ", mf(" MERGEFIELD Careof "), "\" \"none\""})
                + run(" / ") + field({"IF ", mf(" MERGEFIELD Empty "), " = \"\" \"none\" \"some\""})),
            {"C/- Acme Pty Ltd / none"}},
        {"markup characters stay text", para(mf(" MERGEFIELD Note ")), {"<b>Tom & \"Jo\"</b> ]]>"}},
        {"line breaks of a value kept", para(mf(" MERGEFIELD \"Ad text\" ")), {"Line one\nLine two"}},
        {"table cell", cellTable(para(mf(" MERGEFIELD Name "))), {"john smith"}},
        {"text box", para(run("Box:") + textBox(para(run(ph("Name"))))), {"Box:", "john smith"}},
        {"names as a word processor shows them",
            para(mf(" MERGEFIELD Ref1 ") + run(" ") + mf(" MERGEFIELD Rural_address ")), {"A-17 RMB 12 Hill Road"}},
        {"a field not of the merge stays", para(run("Page ") + field({" PAGE "}, "1")), {"Page 1"}},
        {"a field in another's instruction",
            para(field({" HYPERLINK \"mailto:", mf(" MERGEFIELD Name "), "@example.com\" "}, run("write")) + run(" ")
                + field({" IF ", field({" MERGEREC "}), " = 1 \"first\" \"later\" "})),
            {"write first"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Docx doc;
        doc.body = c.body;
        const QString out = merge(doc, client());
        EXPECT_EQ(paragraphs(out), c.expected);
    }
    Docx page;
    page.body = para(
        field({" PAGE "}, "1") + field({" HYPERLINK \"mailto:", field({" MERGEFIELD Name "}), "\" "}, run("mail")));
    const QByteArray xml = partOf(merge(page, client()), "word/document.xml");
    EXPECT_TRUE(xml.contains("PAGE"));
    EXPECT_TRUE(xml.contains("<w:instrText xml:space=\"preserve\">john smith</w:instrText>")) << xml.constData();
}

TEST_F(Merge, LettersAreOneCopyPerRecordEachInItsSectionWithItsOwnHeader)
{
    Docx doc;
    doc.header = para(run("Ref ") + field({" MERGEFIELD Ref "}));
    doc.footer = para(run("Our agency"));
    doc.body = "<w:p w14:paraId=\"1A2B3C4D\"><w:bookmarkStart w:id=\"4\" w:name=\"top\"/>" + run("Dear ")
        + field({" MERGEFIELD Name "}) + "<w:bookmarkEnd w:id=\"4\"/></w:p>" + cellTable(para(run("End")));
    doc.sectionType = "continuous";
    const QString out = merge(doc, data({"Name", "Ref"}, {{"Ann", "1"}, {"Bob", "2"}, {"Cy", "3"}}));

    EXPECT_EQ(paragraphs(out), QStringList({"Dear Ann", "End", "", "Dear Bob", "End", "", "Dear Cy", "End"}));
    const QByteArray xml = partOf(out, "word/document.xml");
    // Two section breaks between the copies, then the last section; each copy starts a new page.
    EXPECT_EQ(xml.count("<w:sectPr>"), 3);
    EXPECT_FALSE(xml.contains("continuous"));
    // Ids a document holds once are each copy's own; a bookmark's start and end keep their pair.
    QSet<QByteArray> paraIds, bookmarks;
    for (const QByteArray& piece : xml.split('"')) {
        if (piece.size() == 8 && piece != "1A2B3C4D" && QByteArray::fromHex(piece).size() == 4)
            paraIds.insert(piece);
    }
    EXPECT_EQ(paraIds.size(), 3);
    EXPECT_TRUE(xml.contains("<w:bookmarkStart w:id=\"9\" w:name=\"top\"/>"));
    EXPECT_TRUE(xml.contains("<w:bookmarkEnd w:id=\"9\"/>"));
    EXPECT_EQ(xml.count("w:bookmarkStart w:id=\"4\""), 1);
    // The header shows each copy's record; the footer without fields is shared.
    QStringList headers;
    for (const QString& name : partNames(out))
        if (name.startsWith("word/header1_m"))
            headers << paragraphs(out, name).join("|");
    EXPECT_EQ(headers, QStringList({"Ref 1", "Ref 2", "Ref 3"}));
    EXPECT_EQ(xml.count("footerReference"), 3);
    EXPECT_EQ(xml.count("r:id=\"rIdfooter\""), 3);
    const QByteArray types = partOf(out, "[Content_Types].xml");
    EXPECT_TRUE(types.contains("/word/header1_m3.xml"));
}

TEST_F(Merge, CatalogueRepeatsTheBodyInOneSectionAndNextMovesOn)
{
    Docx doc;
    doc.header = para(field({" MERGEFIELD Name "}));
    doc.body = para(field({" MERGEFIELD Name "}) + simpleField(" NEXT ") + run(" & ") + run(ph("Name")));
    const MergeTable table = data({"Name"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});

    const QString catalogue = merge(doc, table, MergeKind::Catalogue);
    EXPECT_EQ(paragraphs(catalogue), QStringList({"A & B", "C & D", "E & "}));
    EXPECT_EQ(partOf(catalogue, "word/document.xml").count("<w:sectPr>"), 1);
    EXPECT_EQ(paragraphs(catalogue, "word/header1.xml"), QStringList({"A"}));

    const QString letters = merge(doc, table, MergeKind::Letters);
    EXPECT_EQ(paragraphs(letters), QStringList({"A & B", "C & D", "E & "}));
    EXPECT_EQ(partOf(letters, "word/document.xml").count("<w:sectPr>"), 3);

    // Letters ("Nil") keeps the template's own merge type: one its word processor made a catalogue merges as one.
    for (const auto& [type, sections] : {std::pair {"catalog", 1}, std::pair {"formLetters", 3}}) {
        SCOPED_TRACE(type);
        Docx declared = doc;
        declared.parts = {{"word/settings.xml",
                              QByteArray("<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/"
                                         "2006/main\"><w:mailMerge><w:mainDocumentType w:val=\"")
                                  + type + "\"/><w:dataType w:val=\"textFile\"/></w:mailMerge></w:settings>"},
            {"word/_rels/document.xml.rels",
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                "Id=\"rIdheader\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                "header\" Target=\"header1.xml\"/><Relationship Id=\"rIdSet\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
                "Target=\"settings.xml\"/></Relationships>"}};
        const QString merged = merge(declared, table, MergeKind::Letters);
        EXPECT_EQ(paragraphs(merged), QStringList({"A & B", "C & D", "E & "}));
        EXPECT_EQ(partOf(merged, "word/document.xml").count("<w:sectPr>"), sections);
        EXPECT_FALSE(partOf(merged, "word/settings.xml").contains("mailMerge"));
    }
}

TEST_F(Merge, PicturesFromPathColumnsKeepTheirProportionsWithinTheFrame)
{
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(path("wide.png")));
    QImage tall(100, 200, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    ASSERT_TRUE(tall.save(path("tall.jpg")));

    // Word's form, with the placeholder picture that sets the frame (2 x 1 inch), and the typed placeholder in a
    // table cell of 4000 twips.
    const QString framePicture = QStringLiteral("<w:r><w:drawing><wp:inline><wp:extent cx=\"1828800\" cy=\"914400\"/>"
                                                "<wp:docPr id=\"7\" name=\"x\"/></wp:inline></w:drawing></w:r>");
    Docx doc;
    doc.body = para(field({" INCLUDEPICTURE \"", field({" MERGEFIELD \"Image 1\" "}), "\" \\d \\* MERGEFORMAT "},
                   framePicture))
        + cellTable(para(run(lq + "picture:Image 2" + rq)), 4000) + para(run(ph("picture:Image 3") + "."));
    const QString out = merge(doc, data({"Image 1", "Image 2", "Image 3"}, {{"wide.png", "tall.jpg", "missing.jpg"}}));

    const QByteArray xml = partOf(out, "word/document.xml");
    // 400 x 100 in 2 x 1 inch: the width fills the frame.
    EXPECT_TRUE(xml.contains("<wp:extent cx=\"1828800\" cy=\"457200\"/>")) << xml.constData();
    // 100 x 200 in the cell's width less its margins, 3:4 high: the height fills it.
    const qint64 cellWidth = (4000 - 216) * 635, cellHeight = cellWidth * 3 / 4;
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<wp:extent cx=\"%1\" cy=\"%2\"/>").arg(cellHeight / 2).arg(cellHeight).toUtf8()));
    EXPECT_EQ(xml.count("<w:drawing>"), 2); // the missing picture is left out
    EXPECT_FALSE(xml.contains("INCLUDEPICTURE"));
    const QStringList names = partNames(out);
    EXPECT_EQ(names.filter("word/media/").size(), 2);
    EXPECT_TRUE(partOf(out, "[Content_Types].xml").contains("Extension=\"png\""));
    EXPECT_TRUE(partOf(out, "word/_rels/document.xml.rels").contains("media/qm"));
}

TEST_F(Merge, TheResultIsAPlainDocumentWithoutTheTemplatesDataSourceOrMacros)
{
    Docx doc;
    doc.body = para(run(ph("Name")));
    doc.write(path("macro.docm"));
    office::Package p = office::Package::read(path("macro.docm"), "x");
    QByteArray types = p.part("[Content_Types].xml");
    types.replace("wordprocessingml.document.main+xml", "wordprocessingml.template.main+xml");
    types.replace("</Types>",
        "<Override PartName=\"/word/vbaProject.bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
        "<Override PartName=\"/word/settings.xml\" ContentType=\"application/vnd.openxmlformats-"
        "officedocument.wordprocessingml.settings+xml\"/></Types>");
    p.setPart("[Content_Types].xml", types);
    QByteArray rels = p.part("word/_rels/document.xml.rels");
    rels.replace("</Relationships>",
        "<Relationship Id=\"rIdVba\" Type=\"http://schemas.microsoft.com/office/2006/relationships/vbaProject\" "
        "Target=\"vbaProject.bin\"/><Relationship Id=\"rIdSet\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
        "Target=\"settings.xml\"/></Relationships>");
    p.setPart("word/_rels/document.xml.rels", rels);
    p.setPart("word/vbaProject.bin", "macros");
    p.setPart("word/settings.xml",
        "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:zoom "
        "w:percent=\"100\"/>"
        "<w:mailMerge><w:mainDocumentType w:val=\"formLetters\"/><w:dataType w:val=\"textFile\"/></w:mailMerge>"
        "</w:settings>");
    p.write(path("macro.docm"));

    MergeRequest r;
    r.templatePath = path("macro.docm");
    r.outputPath = path("merged.docx");
    mergeDocument(r, client());
    EXPECT_EQ(paragraphs(r.outputPath), QStringList({"john smith"}));
    EXPECT_FALSE(partNames(r.outputPath).contains("word/vbaProject.bin"));
    const QByteArray outTypes = partOf(r.outputPath, "[Content_Types].xml");
    EXPECT_TRUE(outTypes.contains("wordprocessingml.document.main+xml"));
    EXPECT_FALSE(outTypes.contains("vbaProject"));
    EXPECT_FALSE(partOf(r.outputPath, "word/_rels/document.xml.rels").contains("vbaProject"));
    const QByteArray settings = partOf(r.outputPath, "word/settings.xml");
    EXPECT_FALSE(settings.contains("mailMerge"));
    EXPECT_TRUE(settings.contains("w:zoom"));
}

TEST_F(Merge, AnUnknownFieldIsNamedAndNothingIsWritten)
{
    Docx doc;
    doc.body = para(field({" MERGEFIELD Nmae "}) + run(ph("Surname")));
    try {
        merge(doc, client());
        FAIL() << "merged";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("\"Nmae\", \"Surname\"")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path("merged.docx")));
    EXPECT_EQ(templateFields(path("template.docx")), QStringList({"Nmae", "Surname"}));
}

TEST_F(Merge, HostileOrDamagedTemplatesAreRefusedByName)
{
    const auto refused = [&](const QString& file, const char* cause) {
        SCOPED_TRACE(cause);
        MergeRequest r;
        r.templatePath = file;
        r.outputPath = path("merged.docx");
        try {
            mergeDocument(r, client());
            ADD_FAILURE() << "merged";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(cause))) << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(r.outputPath));
    };
    refused(path("none.docx"), "does not exist");

    QFile junk(path("junk.docx"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    refused(path("junk.docx"), "damaged or no Word document");

    Docx good;
    good.body = para(run(ph("Name")));
    good.write(path("good.docx"));
    QFile whole(path("good.docx"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(path("cut.docx"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    refused(path("cut.docx"), "damaged");

    Docx bomb;
    bomb.parts = {{"word/filler.bin", QByteArray(8 << 20, '\0')}};
    bomb.write(path("bomb.docx"));
    refused(path("bomb.docx"), "times its packed size");

    Docx entities;
    entities.parts = {{"word/document.xml",
        "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r>"
        "<w:t>&x;</w:t></w:r></w:p></w:body></w:document>"}};
    entities.write(path("entities.docx"));
    refused(path("entities.docx"), "declares a DOCTYPE");

    Docx broken;
    broken.parts = {{"word/document.xml", "<w:document><w:body><w:p>"}};
    broken.write(path("broken.docx"));
    refused(path("broken.docx"), "no well-formed XML");

    // A part larger than a document's is refused before it is read.
    Docx large;
    large.body = para(run(QString(5000, u'x')));
    large.write(path("large.docx"));
    office::PackageLimits small;
    small.partSize = 1000;
    try {
        office::Package::read(path("large.docx"), "The template \"large.docx\"", small);
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("expands to")) << e.message().toStdString();
    }

    Docx empty;
    empty.write(path("nodoc.docx"));
    office::Package p = office::Package::read(path("nodoc.docx"), "x");
    p.removePart("word/document.xml");
    p.write(path("nodoc.docx"));
    refused(path("nodoc.docx"), "has no word/document.xml");
}

TEST_F(Merge, ExpansionIsWeighedForThePackageAsAWholeBeforeAnythingIsUnpacked)
{
    const auto refusal = [&](const Docx& doc, const office::PackageLimits& limits = {}) {
        doc.write(path("weighed.docx"));
        try {
            office::Package::read(path("weighed.docx"), "The template \"weighed.docx\"", limits);
        } catch (const Error& e) {
            return e.message();
        }
        return QString();
    };
    // Hundreds of parts of zeros, each too small to be weighed alone.
    Docx zeros;
    for (int i = 0; i < 300; ++i)
        zeros.parts.append({QStringLiteral("word/fill%1.bin").arg(i), QByteArray(60 << 10, '\0')});
    EXPECT_TRUE(refusal(zeros).contains("times their packed size")) << refusal(zeros).toStdString();

    // More than a letter needs, though it packs no better than pictures do.
    Docx pictures;
    for (int i = 0; i < 3; ++i) {
        QByteArray noise(400 << 10, Qt::Uninitialized);
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        pictures.parts.append({QStringLiteral("word/media/image%1.png").arg(i), noise});
    }
    office::PackageLimits oneMb;
    oneMb.totalSize = 1 << 20;
    EXPECT_TRUE(refusal(pictures, oneMb).contains("expand to more than 1 MB"))
        << refusal(pictures, oneMb).toStdString();
    EXPECT_TRUE(refusal(pictures).isEmpty());
}

TEST_F(Merge, ADoctypeIsRefusedInEveryXmlPartWhereverItStands)
{
    const QByteArray doctype = "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>";
    QByteArray utf16("\xFF\xFE");
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + QString::fromLatin1(doctype);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const struct {
        const char* part;
        QByteArray bytes;
    } cases[] = {
        {"customXml/item1.xml", "<?xml version=\"1.0\"?>" + doctype}, // no part the merge reads
        {"word/_rels/document.xml.rels", doctype},
        {"word/glossary/document.xml", utf16},
        {"word/styles.xml", "<?xml version=\"1.0\"?><!--" + QByteArray(6000, ' ') + "-->" + doctype},
        {"word/vmlDrawing1.vml", doctype},
    };
    for (const auto& c : cases) {
        Docx doc;
        doc.body = para(run(ph("Name")));
        doc.parts = {{QString::fromLatin1(c.part), c.bytes}};
        doc.write(path("doctype.docx"));
        try {
            office::Package::read(path("doctype.docx"), "The template \"doctype.docx\"");
            ADD_FAILURE() << c.part << " read";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("its part %1 declares a DOCTYPE").arg(c.part)))
                << e.message().toStdString();
        }
    }
}

namespace {
// A part as the file holds it, read past the package reader.
QByteArray rawPart(const QString& docx, const char* part)
{
    zip_t* zip = zip_open(QFile::encodeName(docx).constData(), ZIP_RDONLY, nullptr);
    if (!zip)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(zip, part, 0, &st) == 0)
        if (zip_file_t* f = zip_fopen(zip, part, 0)) {
            out.resize(qsizetype(st.size));
            out.resize(qsizetype(std::max<zip_int64_t>(0, zip_fread(f, out.data(), st.size))));
            zip_fclose(f);
        }
    zip_discard(zip);
    return out;
}
} // namespace

TEST_F(Merge, NothingInTheMergedDocumentReachesOutsideItButItsHyperlinks)
{
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    const auto relationship = [&](const char* id, const char* type, const char* target, bool external) {
        return QStringLiteral("<Relationship Id=\"%1\" Type=\"%2%3\" Target=\"%4\"%5/>")
            .arg(QString::fromLatin1(id), rel, QString::fromLatin1(type), QString::fromLatin1(target),
                external ? QStringLiteral(" TargetMode=\"External\"") : QString());
    };
    const QString linkedPicture = QStringLiteral(
        "<w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/><wp:docPr id=\"3\" name=\"p\"/>"
        "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
        "<pic:blipFill><a:blip r:link=\"rIdLink\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic>"
        "</wp:inline></w:drawing></w:r>");
    Docx doc;
    doc.body = para(run("Before ") + linkedPicture) + QStringLiteral("<w:altChunk r:id=\"rIdChunk\"/>")
        + para(QStringLiteral("<w:subDoc r:id=\"rIdSub\"/>"))
        + para(QStringLiteral("<w:hyperlink r:id=\"rIdWeb\">") + run("site") + QStringLiteral("</w:hyperlink>"))
        + para(field({" INCLUDETEXT \"C:\\\\private\\\\", field({" MERGEFIELD Name "}), ".txt\" "}, "included text"))
        + para(field({" INCLUDEPICTURE \"http://example.invalid/p.png\" "}, "linked picture"))
        + para(simpleField(" DDEAUTO c:\\\\windows\\\\system32\\\\cmd.exe \"/k calc\" ", "dde result"))
        + para(field({" HYPERLINK \"http://example.invalid/\" "}, "link text")) + para(run(ph("Name")));
    doc.parts = {{"word/_rels/document.xml.rels",
                     ("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         + relationship("rIdLink", "image", "file:///C:/pictures/p.jpg", true)
                         + relationship("rIdChunk", "aFChunk", "http://example.invalid/chunk.htm", true)
                         + relationship("rIdSub", "subDocument", "file:///C:/private/sub.docx", true)
                         + relationship("rIdWeb", "hyperlink", "http://example.invalid/", true)
                         + relationship("rIdSet", "settings", "settings.xml", false) + "</Relationships>")
                         .toUtf8()},
        {"word/settings.xml",
            "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:zoom w:percent=\"90\"/>"
            "<w:attachedTemplate r:id=\"rIdTpl\"/></w:settings>"},
        {"word/_rels/settings.xml.rels",
            ("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                + relationship("rIdTpl", "attachedTemplate", "file:///C:/templates/evil.dotm", true)
                + "</Relationships>")
                .toUtf8()}};
    doc.write(path("template.docx"));

    // What the reader gives of the template: only the hyperlink goes outside.
    const office::Package read = office::Package::read(path("template.docx"), "x");
    const QByteArray rels = read.part("word/_rels/document.xml.rels");
    EXPECT_EQ(rels.count("TargetMode=\"External\""), 1);
    EXPECT_TRUE(rels.contains("rIdWeb"));
    EXPECT_TRUE(rels.contains("rIdSet"));
    EXPECT_FALSE(read.part("word/_rels/settings.xml.rels").contains("External"));
    EXPECT_FALSE(read.part("word/settings.xml").contains("attachedTemplate"));
    EXPECT_TRUE(read.part("word/settings.xml").contains("w:zoom"));

    MergeRequest r;
    r.templatePath = path("template.docx");
    r.outputPath = path("merged.docx");
    mergeDocument(r, client());
    const QByteArray xml = rawPart(r.outputPath, "word/document.xml");
    ASSERT_FALSE(xml.isEmpty());
    for (const char* gone : {"r:link", "altChunk", "subDoc", "INCLUDETEXT", "INCLUDEPICTURE", "DDEAUTO", "private"})
        EXPECT_FALSE(xml.contains(gone)) << gone;
    for (const char* kept :
        {"included text", "linked picture", "dde result", "HYPERLINK", "r:id=\"rIdWeb\"", "john smith", "<wp:extent"})
        EXPECT_TRUE(xml.contains(kept)) << kept;
    EXPECT_EQ(rawPart(r.outputPath, "word/_rels/document.xml.rels").count("TargetMode=\"External\""), 1);
}

TEST_F(Merge, FieldsInAnyDisorderNeverCrash)
{
    // Field characters, instructions and placeholders in random order and nesting, as a damaged or hand-made
    // template may hold them: the merge either succeeds or names a cause.
    const QStringList pieces {"<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>",
        "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>", "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>",
        "<w:r><w:instrText> MERGEFIELD Name </w:instrText></w:r>", "<w:r><w:instrText>IF </w:instrText></w:r>",
        "<w:r><w:instrText> = \"x\" \"a\" \"b\"</w:instrText></w:r>", "<w:r><w:instrText> NEXT </w:instrText></w:r>",
        "<w:r><w:instrText>INCLUDEPICTURE \"</w:instrText></w:r>", run(lq), run(rq), run("Name"), run(ph("Careof")),
        simpleField(" MERGEFIELD Price "), simpleField(" NEXT "), "</w:p><w:p>",
        "<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>MERGEFIELD Name</w:instrText><w:t>x</w:t></w:r>"};
    QRandomGenerator random(42);
    const MergeTable table = data({"Name", "Careof", "Price"}, {{"A", "B", "1"}, {"C", "D", "2"}, {"E", "F", "3"}});
    for (int round = 0; round < 300; ++round) {
        QString body;
        const int n = 1 + int(random.bounded(30));
        for (int i = 0; i < n; ++i)
            body += pieces[int(random.bounded(int(pieces.size())))];
        Docx doc;
        doc.body = para(body) + (round % 2 ? para(textBox(para(body))) : QString());
        doc.header = round % 3 ? QString() : para(body);
        try {
            merge(doc, table, round % 4 ? MergeKind::Letters : MergeKind::Catalogue);
            paragraphs(path("merged.docx"));
        } catch (const Error&) {
        }
    }
}

TEST(MergeTable, ReadsTheDataFilesAsTheyAreWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("merge.dat");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Windows-1252 (\xE9 is e acute, \x80 the euro sign), CR LF and a last line without its end; a quoted value
    // keeps its line breaks and its doubled quotes; a short record reads its missing values as empty.
    f.write("Name\tAd text\tPrice\tFax\tFax\r\n"
            "Ren\xE9\t\"Sunny\r\nhome, \"\"as new\"\"\"\t\x80 5\t1\t2\r\n"
            "\r\n"
            "Bob\t\"unclosed \"quote\" inside\"\n"
            "Cy");
    f.close();
    const MergeTable t = readMergeTable(file);
    EXPECT_EQ(t.columns, QStringList({"Name", "Ad text", "Price", "Fax", "Fax"}));
    ASSERT_EQ(t.records.size(), 3);
    EXPECT_EQ(t.value(0, "name"), QString::fromUtf8("Ren\u00e9"));
    EXPECT_EQ(t.value(0, "Ad text"), "Sunny\r\nhome, \"as new\"");
    EXPECT_EQ(t.value(0, "Price"), QString::fromUtf8("\u20ac 5"));
    EXPECT_EQ(t.value(0, "Fax"), "1"); // of two columns with one name the first wins
    EXPECT_EQ(t.value(1, "Ad text"), "unclosed \"quote\" inside");
    EXPECT_EQ(t.value(2, "Name"), "Cy");
    EXPECT_EQ(t.value(2, "Price"), "");
    EXPECT_THROW(readMergeTable(dir.filePath("none.dat")), Error);
}

TEST(MergeFields, PicturesOfNumbersAndDates)
{
    const struct {
        const char* value;
        const char* picture;
        const char* number;
    } numbers[] = {
        {"450000", "$#,##0", "$450,000"},
        {"$1,234.5", "#,##0.00", "1,234.50"},
        {"-1234", "$#,##0;($#,##0)", "($1,234)"},
        {"-1234", "#,##0", "-1,234"},
        {"0", "#,##0;-#,##0;'nil'", "nil"},
        {"2.5", "0.0#", "2.5"},
        {"2.456", "0.0#", "2.46"},
        {"7", "00", "07"},
        {"abc", "#,##0", "abc"},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(fields::formatNumber(n.value, n.picture), n.number) << n.value << " " << n.picture;

    const struct {
        const char* value;
        const char* picture;
        const char* date;
    } dates[] = {
        {"05 March 2004", "d MMMM yyyy", "5 March 2004"},
        {"05 March 2004", "dd/MM/yyyy", "05/03/2004"},
        {"05 March 2004 2:30 PM", "d MMM yy, h:mm am/pm", "5 Mar 04, 2:30 pm"},
        {"2:30 PM", "HH:mm", "14:30"},
        {"05/03/2004", "'the' d 'of' MMMM", "the 5 of March"},
        {"not a date", "d MMMM yyyy", "not a date"},
    };
    for (const auto& d : dates)
        EXPECT_EQ(fields::formatDate(d.value, d.picture), d.date) << d.value << " " << d.picture;
}

} // namespace
