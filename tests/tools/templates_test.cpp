// The shipped letters and report documents: each uses only the columns of the data file it is merged with, and
// each is made into a .docx whose parts are sound XML and whose fields are real merge fields.
#include "documents/merge_files.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/office/merge.h"
#include "support/main_fixture.h"
#include "template_docx.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <zip.h>

using namespace q;

namespace {

const QString Sources = QStringLiteral(QUANDREL_SOURCE_DIR "/resources/templates");

// The data files the documents are merged with, by the column names they carry.
struct Layouts {
    QStringList merge, contract, report, activity, settlement, feed;

    Layouts()
    {
        test::MainFixture f;
        documents::StandardMergeRecord standard(f.db(), {});
        merge = standard.header().table.columns;
        // The contract's record fills the 209 fixed columns (and the branch's pairs): not the closing six.
        contract = merge.mid(0, 209);
        documents::ReportRecord records(f.db(), {});
        report = records.header().table.columns;
        activity
            = records
                  .header({"Activity date", "Activity type", "Activity attendees", "Activity rep", "Activity comments"})
                  .table.columns;
        // The settlement play's letter file.
        settlement = QStringList {"Name", "Mail_Address", "Suburb", "City", "Dear", "Property", "Purchaser_name",
            "Careof", "P_address", "P_suburb", "P_City", "P_sal", "Agency", "L_Rep", "L_Phone", "L_Mobile", "S_Rep",
            "S_Phone", "S_mobile", "Barcode", "Settlement date"};
        // System setup's one empty record for the listing feed letter.
        feed = QStringList {"Property address", "Property ID"};
    }
};

enum class Kind { Letters, Catalogue };

struct Shipped {
    QStringList Layouts::*layout;
    QStringList Layouts::*alsoMergedWith = nullptr;
    Kind kind = Kind::Letters;
};

// Every template the program names, with the data it is merged with and how.
const std::map<QString, Shipped>& shipped()
{
    static const std::map<QString, Shipped> all = {
        {"letters/app1", {&Layouts::merge}},
        {"letters/app2", {&Layouts::merge}},
        {"letters/thanks", {&Layouts::merge}},
        {"letters/tell20", {&Layouts::merge}},
        {"letters/target", {&Layouts::merge}},
        {"letters/mailing list", {&Layouts::merge, nullptr, Kind::Catalogue}},
        {"letters/acceptance vendor", {&Layouts::contract}},
        {"letters/acceptance purchaser", {&Layouts::contract}},
        {"letters/instruct vendor settlement agent", {&Layouts::contract}},
        {"letters/instruct purchaser settlement agent", {&Layouts::contract}},
        {"letters/sales advice", {&Layouts::contract}},
        {"letters/Conjuncting listing agent agreement", {&Layouts::contract}},
        {"letters/Conjuncting selling agent agreement", {&Layouts::contract}},
        {"letters/retain vendor contribution", {&Layouts::contract}},
        {"letters/fall over vendor", {&Layouts::contract}},
        {"letters/fall over purchaser", {&Layouts::contract}},
        {"letters/deposit less commission sending", {&Layouts::contract}},
        {"letters/deposit less commission retain", {&Layouts::contract}},
        {"letters/settled vendor", {&Layouts::contract, &Layouts::settlement}},
        {"letters/settled purchaser", {&Layouts::contract, &Layouts::settlement}},
        {"letters/QORVA feed", {&Layouts::feed}},
        {"reports/master", {&Layouts::report, nullptr, Kind::Catalogue}},
        {"reports/masterBuyer", {&Layouts::report, nullptr, Kind::Catalogue}},
        {"reports/Contractmaster", {&Layouts::contract}},
        {"reports/Buyer alerts.pub", {&Layouts::report, nullptr, Kind::Catalogue}},
        {"reports/Buyer report with agency details.pub", {&Layouts::report, nullptr, Kind::Catalogue}},
        {"reports/master.pub", {&Layouts::report, nullptr, Kind::Catalogue}},
        {"reports/Windowcard.pub", {&Layouts::report}},
        {"reports/Brochure.pub", {&Layouts::report}},
        {"reports/Buyer fact sheet.pub", {&Layouts::report}},
        {"reports/Activity register.pub", {&Layouts::activity, nullptr, Kind::Catalogue}},
    };
    return all;
}

templates::Template load(const QString& name)
{
    QFile f(Sources + u'/' + name + QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1 is not shipped").arg(name));
    return templates::parseTemplate(QString::fromUtf8(f.readAll()));
}

bool hasColumn(const QStringList& columns, const QString& name)
{
    return std::any_of(columns.begin(), columns.end(), [&](const QString& c) { return equalsNoCase(c, name); });
}

// The parts of a .docx, each parsed, and the merge fields its instructions name.
struct Opened {
    QStringList parts;
    QStringList badParts;
    QStringList fields;
    QStringList placeholders;
    QString text; // every text run, run together
};

// Every part of a .docx, by name.
QHash<QString, QByteArray> partsOf(const QByteArray& docx, bool* isZip)
{
    QHash<QString, QByteArray> parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(docx.constData(), static_cast<zip_uint64_t>(docx.size()), 0, &error);
    zip_t* zip = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    *isZip = zip != nullptr;
    if (!zip) {
        if (src)
            zip_source_free(src);
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
        QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t got = file ? zip_fread(file, bytes.data(), st.size) : -1;
        if (file)
            zip_fclose(file);
        parts.insert(QString::fromUtf8(st.name), got == static_cast<zip_int64_t>(st.size) ? bytes : QByteArray());
    }
    zip_close(zip);
    return parts;
}

// Opens a .docx: every part must be sound XML. With shownOnly, the fields and text are those of the body and of
// the headers and footers its sections show.
Opened open(const QByteArray& docx, bool shownOnly = false)
{
    Opened out;
    bool isZip = false;
    const QHash<QString, QByteArray> parts = partsOf(docx, &isZip);
    if (!isZip) {
        out.badParts << QStringLiteral("<not a zip>");
        return out;
    }
    QSet<QString> shown {QStringLiteral("word/document.xml")};
    if (shownOnly) {
        pugi::xml_document rels, body;
        const QByteArray r = parts.value(QStringLiteral("word/_rels/document.xml.rels"));
        const QByteArray d = parts.value(QStringLiteral("word/document.xml"));
        rels.load_buffer(r.constData(), static_cast<size_t>(r.size()));
        body.load_buffer(d.constData(), static_cast<size_t>(d.size()));
        QHash<QString, QString> targets;
        for (const pugi::xpath_node& n : rels.select_nodes("//Relationship"))
            targets.insert(QString::fromUtf8(n.node().attribute("Id").value()),
                QStringLiteral("word/") + QString::fromUtf8(n.node().attribute("Target").value()));
        for (const char* ref : {"//w:headerReference", "//w:footerReference"})
            for (const pugi::xpath_node& n : body.select_nodes(ref))
                shown.insert(targets.value(QString::fromUtf8(n.node().attribute("r:id").value())));
    }
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        out.parts << it.key();
        if (!it.key().endsWith(u".xml") && !it.key().endsWith(u".rels"))
            continue; // a picture
        pugi::xml_document doc;
        if (!doc.load_buffer(it.value().constData(), static_cast<size_t>(it.value().size()))) {
            out.badParts << it.key();
            continue;
        }
        if (shownOnly && !shown.contains(it.key()))
            continue;
        for (const pugi::xpath_node& n : doc.select_nodes("//w:instrText")) {
            const QString instr = QString::fromUtf8(n.node().text().get()).trimmed();
            if (instr.startsWith(u"MERGEFIELD "))
                out.fields << instr.section(u'"', 1, 1);
        }
        for (const pugi::xpath_node& n : doc.select_nodes("//w:t")) {
            const QString text = QString::fromUtf8(n.node().text().get());
            out.text += text;
            if (text.startsWith(u"«picture:"))
                out.placeholders << text.mid(9).chopped(1);
        }
    }
    return out;
}

} // namespace

TEST(ShippedTemplates, everyNamedTemplateShipsAndNoneElse)
{
    QStringList sources;
    QDirIterator it(Sources, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sources << QDir(Sources).relativeFilePath(it.next()).chopped(4);
    sources.sort();
    QStringList named;
    for (const auto& [name, how] : shipped())
        named << name;
    named.sort();
    EXPECT_EQ(sources, named);
    EXPECT_EQ(named.size(), 24 + 7);
}

TEST(ShippedTemplates, eachUsesOnlyColumnsOfItsDataFileAndIsASoundDocument)
{
    const Layouts layouts;
    for (const auto& [name, how] : shipped()) {
        SCOPED_TRACE(name.toStdString());
        const templates::Template t = load(name);
        const QStringList used = templates::templateColumns(t);
        EXPECT_TRUE(!used.isEmpty() || name == u"letters/QORVA feed");
        for (const QString& column : used) {
            EXPECT_TRUE(hasColumn(layouts.*how.layout, column)) << column.toStdString();
            if (how.alsoMergedWith) {
                EXPECT_TRUE(hasColumn(layouts.*how.alsoMergedWith, column)) << column.toStdString();
            }
        }
        // A catalogue repeats its body for every record, so a letter's greeting there would repeat too.
        if (how.kind == Kind::Catalogue) {
            EXPECT_FALSE(used.contains(u"Dear") || used.contains(u"Salutation"));
        }
        EXPECT_FALSE(t.title.isEmpty());
        EXPECT_EQ(t.catalogue, how.kind == Kind::Catalogue);

        const Opened docx = open(templates::docxOf(t));
        EXPECT_TRUE(docx.badParts.isEmpty()) << docx.badParts.join(u", ").toStdString();
        for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
                 "word/_rels/document.xml.rels"})
            EXPECT_TRUE(docx.parts.contains(QString::fromLatin1(part))) << part;
        QStringList found = docx.fields + docx.placeholders;
        found.removeDuplicates();
        QStringList want = used;
        found.sort();
        want.sort();
        EXPECT_EQ(found, want);
    }
}

TEST(ShippedTemplates, whatGoesToBuyersNamesNoOwnerOfTheListings)
{
    // These are merged with the report data of the listings sent, whose owner columns name each listing's
    // owner, not the buyer.
    const QStringList owner {"Owner(s)", "Company", "Careof", "Mailing Address", "Suburb", "City", "Salutation",
        "Owner 1", "Owner 2", "Owner 3", "Owner 4", "Home Phone", "Work Phone", "Fax", "mobile", "Email", "Source",
        "First contact", "Last Contact", "Next Contact", "Budget", "Leasing budget", "Prefered type", "Prefered style",
        "Prefered suburb", "Investment history", "Activity Notes", "Personal notes", "Rep Responsible",
        "Rep Responsible Phone", "Responsible Rep Image", "Abs owner"};
    for (const char* name :
        {"reports/Buyer fact sheet.pub", "reports/Buyer alerts.pub", "reports/Buyer report with agency details.pub"}) {
        for (const QString& column : templates::templateColumns(load(QString::fromLatin1(name))))
            EXPECT_FALSE(hasColumn(owner, column)) << name << ": " << column.toStdString();
    }
}

TEST(ShippedTemplates, theMarkupNamesItsMistakes)
{
    const QList<std::pair<const char*, const char*>> wrong = {
        {"Dear «Dear\n", "Line 1: a field is not closed"},
        {"ok\n\n| a | b |\n| c |\n", "Line 4: a table row has 1 cells, the first had 2"},
        {"**bold\n", "Line 1: bold or italic is not closed"},
        {"@table 30 x\n", "Line 1: a column width is no number: x"},
        {"@letterhead\n", "Line 1: unknown directive @letterhead"},
        {"text «»\n", "Line 1: a field names no column"},
    };
    for (const auto& [source, message] : wrong) {
        try {
            templates::parseTemplate(QString::fromUtf8(source));
            ADD_FAILURE() << "accepted: " << source;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(message));
        }
    }
    // A field's switches travel into its instruction; a "|" inside a field does not split a table cell.
    const templates::Template t
        = templates::parseTemplate(QStringLiteral("| «Mail_Address2|\\b \", \"» | x |\n\nline one\n\\\nline three\n"));
    ASSERT_EQ(t.body.size(), 2);
    ASSERT_EQ(t.body.at(0).rows.at(0).size(), 2);
    EXPECT_EQ(t.body.at(0).rows.at(0).at(0).at(0).switches, u"\\b \", \"");
    EXPECT_EQ(t.body.at(1).inlines.size(), 4); // line one, break, break, line three
}

TEST(ShippedTemplates, eachMergesWithItsDataAndLeavesNoFieldUnresolved)
{
    const Layouts layouts;
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(photo));
    // Two records, each value naming its column; picture columns hold a photograph.
    const auto dataOf = [&](const QStringList& columns) {
        office::MergeTable table;
        table.columns = columns;
        for (int r = 1; r <= 2; ++r) {
            QStringList values;
            for (const QString& c : columns)
                values << (c.startsWith(u"Image ") || c.endsWith(u" Image") ? photo
                                                                            : QStringLiteral("%1 %2").arg(c).arg(r));
            table.records << values;
        }
        return table;
    };
    for (const auto& [name, how] : shipped()) {
        SCOPED_TRACE(name.toStdString());
        const templates::Template t = load(name);
        const QString source = dir.filePath(QFileInfo(name).fileName() + QStringLiteral(".docx"));
        templates::writeDocx(t, source);

        // The merge reads the same fields as the source names.
        QStringList read = office::templateFields(source);
        QStringList used = templates::templateColumns(t);
        read.sort(Qt::CaseInsensitive);
        used.sort(Qt::CaseInsensitive);
        EXPECT_EQ(read, used);

        for (QStringList Layouts::*layout : {how.layout, how.alsoMergedWith}) {
            if (!layout)
                continue;
            // Merged as the document is ("Nil"): a list says itself that it is a catalogue.
            office::MergeRequest request;
            request.templatePath = source;
            request.kind = office::MergeKind::Letters;
            request.outputPath = dir.filePath(QStringLiteral("merged.docx"));
            try {
                const office::MergeResult result = office::mergeDocument(request, dataOf(layouts.*layout));
                EXPECT_EQ(result.copies, 2);
            } catch (const Error& e) {
                ADD_FAILURE() << e.message().toStdString();
                continue;
            }
            QFile merged(request.outputPath);
            ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
            const QByteArray bytes = merged.readAll();
            bool isZip = false;
            // A section per letter; a catalogue is one.
            EXPECT_EQ(partsOf(bytes, &isZip).value(QStringLiteral("word/document.xml")).count("<w:sectPr"),
                how.kind == Kind::Catalogue ? 1 : 2);
            const Opened out = open(bytes, true);
            EXPECT_TRUE(out.badParts.isEmpty());
            EXPECT_TRUE(out.fields.isEmpty()) << out.fields.join(u", ").toStdString();
            EXPECT_FALSE(out.text.contains(u'«')) << "a placeholder is left";
            for (const QString& column : used) {
                if (column.startsWith(u"Image ") || column.endsWith(u" Image"))
                    continue;
                EXPECT_TRUE(out.text.contains(column + QStringLiteral(" 1"), Qt::CaseInsensitive))
                    << column.toStdString();
            }
        }
    }
}
