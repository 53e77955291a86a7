#include "data_exchange/text_import/import_fields.h"

#include "data_exchange/text_import/text_import.h"
#include "data_exchange/text_import/text_reader.h"
#include "foundation/text/names.h"
#include "platform/base/error.h"

#include <QIODevice>

#include <array>

namespace q::data_exchange {

namespace {

struct FieldLine {
    int field;
    const char* label;
    const char* hint = nullptr;
};

struct FieldGroup {
    const char* name;
    std::initializer_list<FieldLine> fields;
    int emptyAfter = 1;
};

// The groups in the order the list shows them; the three long groups stand apart by a second empty line.
const FieldGroup Groups[] = {
    {"ADDRESS INFORMATION",
        {{0, "Unit number"}, {1, "Street number"}, {2, "Street name"}, {3, "Suburb"},
            {4, "Full address", "(eg. 3/22 George street)"}}},
    {"PROPERTY INFORMATION",
        {{69, "Style of property", "(eg. House)"}, {70, "Construction", "(eg. Brick/Tile)"}, {71, "Bedrooms"},
            {72, "Bathrooms"}, {73, "Lot number"}, {74, "Plan/Diagram"}, {75, "Strata plan"}, {76, "Volume"},
            {77, "Folio"}, {78, "Land area"}, {79, "Zoning"}, {80, "Map reference"}, {68, "Property description"},
            {90, "Tennants name"}, {91, "Tennants phone number"}, {89, "Absentee owner", "(True or False)"},
            {81, "Record status"}},
        2},
    {"OWNER/CONTACT INFORMATION",
        {{5, "Surname #1"}, {6, "First name #1"}, {7, "Middle name #1"}, {8, "Surname #2"}, {9, "First name #2"},
            {10, "Middle name #2"}, {11, "Company"}, {12, "Surname with title", "(eg. Mr & Mrs Hill)"},
            {13, "First names", "(eg. Bill & Ronda)"}}},
    {"OWNER/CONTACT MAILING INFORMATION",
        {{14, "Name", "(eg. Mr and Mrs Smith)"}, {15, "Greeting", "(eg. Jack & Jill)"}, {16, "Address"}, {17, "Suburb"},
            {18, "State"}, {19, "Post code"}}},
    {"OWNER/CONTACT PERSONAL INFORMATION",
        {{20, "Home phone number"}, {21, "Work phone number"}, {22, "Mobile number"}, {23, "Fax number"},
            {24, "Email address"}, {25, "Category"}, {26, "Client is on our Christmas list", "(yes or No)"},
            {27, "First contact"}, {28, "Last contact"}, {29, "Next contact"}, {32, "Confidential comments"},
            {33, "Representative responsible for client"}}},
    {"LISTING INFORMATION",
        {{38, "List price"}, {39, "Listing price range"}, {40, "Lower listing price range"},
            {41, "Upper listing price range"}, {42, "Listing date"}, {43, "Auction date"}, {44, "Current asking price"},
            {45, "Date of last price alteration"}, {46, "Listing expire date"}, {47, "Inspection arrangements"},
            {54, "Listing agent"}, {55, "Listing agent phone number"}, {56, "Listing representative"},
            {57, "Listing representative phone number"}},
        2},
    {"SALES INFORMATION",
        {{48, "Sale price"}, {49, "Sale date"}, {50, "Sold", "(Yes or No)"}, {51, "Under Offer date"},
            {52, "Settlement date"}, {53, "Section 32 statement", "(Yes or No)"}, {58, "Selling agent"},
            {59, "Selling representative"}, {60, "Purchaser name"}, {61, "Purchaser mail address"},
            {62, "Purchaser mail suburb"}, {63, "Purchaser salutation"}, {64, "Purchaser home phone number"},
            {65, "Purchaser work phone number"}, {66, "Property has settled", "(Yes or No)"},
            {67, "Purchaser to occupy", "(Yes or No)"}},
        2},
    {"APPRAISAL INFORMATION",
        {{82, "Suggested listing value"}, {83, "Suggested sale value"}, {84, "Vendors expected value"},
            {85, "Date of appraisal"}, {86, "Source of appraisal"}, {87, "Appraising agent"},
            {88, "Representative who appraised the property"}}},
    {"SALES HISTORY INFORMATION",
        {{92, "Past sale #1", "(Oldest sale here)"}, {93, "Past sale date #1"}, {94, "Past sale #2"},
            {95, "Past sale date #2"}, {96, "Past sale #3"}, {97, "Past sale date #3"}, {98, "Past sale #4"},
            {99, "Past sale date #4"}}},
    {"BUYER REQUIREMENTS INFORMATION",
        {{30, "Budget"}, {31, "Property type of interest", "(eg. house)"}, {34, "Preferred suburb #1"},
            {35, "Preferred suburb #2"}, {36, "Preferred suburb #3"}, {37, "Preferred suburb #4"}}},
    {"ACTIVITY INFORMATION", {{100, "Action plan"}, {101, "Commencement date of action plan"}}},
    {"RENTAL INFORMATION", {{102, "Per week"}, {103, "2 weeks"}, {104, "4 weeks"}, {105, "Per month"}}},
};

QList<ImportFieldItem> buildItems()
{
    QList<ImportFieldItem> items;
    const auto empty = [&items] { items.append({ImportFieldItem::Empty, QString(), -1}); };
    for (const FieldGroup& g : Groups) {
        items.append({ImportFieldItem::Heading,
            QStringLiteral("------") + QString::fromLatin1(g.name) + u' ' + QString(30, u'-'), -1});
        empty();
        for (const FieldLine& f : g.fields) {
            QString text = QString::number(f.field) + u':' + QString::fromLatin1(f.label);
            if (f.hint)
                text += QStringLiteral("     ") + QString::fromLatin1(f.hint);
            items.append({ImportFieldItem::Field, text, f.field});
        }
        for (int k = 0; k < g.emptyAfter; ++k)
            empty();
    }
    return items;
}

// A column's text is never longer than the import keeps of it.
constexpr int LongestColumn = 255;

} // namespace

const QList<ImportFieldItem>& importFieldItems()
{
    static const QList<ImportFieldItem> items = buildItems();
    return items;
}

int importFieldOf(const QString& itemText)
{
    const qsizetype colon = itemText.indexOf(u':');
    if (colon <= 0)
        return -1;
    bool number = false;
    const int field = itemText.left(colon).toInt(&number);
    return number ? field : -1;
}

ImportSample readImportSample(QIODevice& file, QChar separator)
{
    ImportSample sample;
    const auto emptySlots = [] { return QStringList(ImportColumnCount + 1, QString()); };
    QStringList slots = emptySlots();
    const bool comma = separator == u',';
    const char sep = char(separator.unicode());
    QByteArray text;
    int column = -1;
    bool quoting = false;
    qint64 lineLength = 0;
    bool inLine = false;

    const auto endColumn = [&] {
        ++column;
        if (column < ImportColumnCount)
            slots[column] = foundation::ProperCase(QString::fromLatin1(text));
        text.clear();
    };
    const auto endLine = [&] {
        endColumn();
        if (++sample.lines == 1) {
            sample.headings = slots;
            slots = emptySlots();
        } else {
            sample.values = slots;
        }
        column = -1;
        lineLength = 0;
        inLine = false;
    };

    while (sample.lines < 2) {
        char buffer[16384];
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            throw Error(QStringLiteral("The text file could not be read: %1.").arg(file.errorString()));
        if (n == 0)
            break;
        for (qint64 i = 0; i < n && sample.lines < 2; ++i) {
            const char c = buffer[i];
            inLine = true;
            if (++lineLength > LongestSampleLine)
                throw Error(QStringLiteral("Line %1 of the text file is longer than %2 characters: this is not a "
                                           "text file of columns that can be imported.")
                                .arg(sample.lines + 1)
                                .arg(LongestSampleLine));
            if (comma && c == '"')
                quoting = !quoting;
            else if (c == sep && !(comma && quoting))
                endColumn();
            else if (c == '\n' && !quoting)
                endLine();
            else if (keptInColumn(c, false) && text.size() < LongestColumn)
                text += c;
        }
    }
    // The end of the file ends the line in hand, as a line feed would.
    if (sample.lines < 2 && inLine)
        endLine();
    if (sample.headings.isEmpty())
        sample.headings = emptySlots();
    if (sample.values.isEmpty())
        sample.values = emptySlots();
    return sample;
}

} // namespace q::data_exchange
