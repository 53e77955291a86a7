// Addressee lines and salutations made from the owners' stored names.
#include "foundation/text/mailnames.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace q;
using namespace q::foundation;

namespace {
QStringList lines(const QList<Salutation>& pairs)
{
    QStringList out;
    for (const Salutation& s : pairs)
        out.append(s.line());
    return out;
}
} // namespace

TEST(MailNames, NameParts)
{
    const struct {
        QString stored;
        QString initial, first, surname;
    } cases[] = {
        {"DOE, JOHN PAUL", "J", "John", "Doe"},
        {"DOE,JOHN", "J", "John", "Doe"},
        {"DOE,JOHN, JR", "J", "John,", "Doe"}, // the given names start after the first comma
        {"DOE, ", "", "", "Doe"},
        {"DOE PARTNERS", "O", "Oe", ""}, // no comma: read from the second character
        {"D", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameInitial(c.stored), c.initial) << c.stored.toStdString();
        EXPECT_EQ(NameFirstName(c.stored), c.first) << c.stored.toStdString();
        EXPECT_EQ(NameSurname(c.stored), c.surname) << c.stored.toStdString();
    }
    EXPECT_EQ(ProperCaseName(QString(60, u'A')), "A" + QString(49, u'a'));
    EXPECT_EQ(NameSurname(QString(55, u'X') + ", JOHN").size(), 50);
}

TEST(MailNames, BuildMailNamesForOneOwnerTwoOwnersAndCompanies)
{
    const struct {
        QString name1, name2;
        QString mailName, salutation, careOf;
    } cases[] = {
        {"DOE, JOHN PAUL", "", "J. Doe", "John", ""}, {"DOE, JO", "", "J. Doe", "J. Doe", ""},
        {"DOE, JOHN", "DOE, JANE", "Mr and Mrs J Doe", "Mr and Mrs Doe", ""},
        {"DOE, JOHN", "doe, jane", "Mr and Mrs J Doe", "Mr and Mrs Doe", ""},
        {"DOE, JOHN", "ROE, JANE", "J Doe & J Roe", "John & Jane", ""},
        {"DOE, JOHN", "DOE HOLDINGS", "The Owners", "Sir/Madam", ""},
        {"DOE HOLDINGS", "DOE, JOHN", "The Owners", "Sir/Madam", ""},
        {"DOE TRADING LTD", "", "The Manager", "Sir/Madam", "DOE TRADING LTD"},
        {"Doe Trading Ltd", "", "The Manager", "Sir/Madam", "Doe Trading Ltd"},
        {"DOE HOLDINGS LIMITED", "", "The Manager", "Sir/Madam", "DOE HOLDINGS LIMITED"},
        {"DOE FAMILY TRUSTEE", "", "The Trustee", "Sir/Madam", "DOE FAMILY TRUSTEE"},
        {"DOE TRADING LTD AS TRUSTEE", "", "The Trustee", "Sir/Madam", "DOE TRADING LTD AS TRUSTEE"},
        {"DOE TRADING lTd", "", "Owner", "Sir/Madam", ""}, {"DOE PARTNERS", "", "Owner", "Sir/Madam", ""},
        {"", "DOE, JANE", "J. Doe", "Jane", ""}, {"NIL", "DOE, JANE", "J. Doe", "Jane", ""},
        {"DOE, JOHN", "NIL", "J. Doe", "John", ""}, {"DOE, JOHN", "Nil", "J. Doe", "John", ""},
        {"", "", "Owner", "Sir/Madam", ""}, {"DOE,JOHN", "", "J. Doe", "John", ""}, // no blank after the comma
    };
    for (const auto& c : cases) {
        const MailNames m = BuildMailNames(c.name1, c.name2);
        const std::string at = QString(c.name1 + " | " + c.name2).toStdString();
        EXPECT_EQ(m.MailName, c.mailName) << at;
        EXPECT_EQ(m.MailSalutation, c.salutation) << at;
        EXPECT_EQ(m.MailCareOf, c.careOf) << at;
    }
}

TEST(MailNames, BuildMailNamesCutsEachLineTo80Characters)
{
    const QString longSurname = QString(45, u'W');
    const MailNames two = BuildMailNames(longSurname + ", JOHN", QString(45, u'X') + ", " + QString(45, u'J'));
    EXPECT_EQ(two.MailName.size(), 80);
    EXPECT_TRUE(two.MailName.startsWith("J W"));
    EXPECT_EQ(two.MailSalutation, "John & J" + QString(44, u'j')); // 52 characters stay

    const QString company = QString(90, u'C') + " LTD";
    const MailNames one = BuildMailNames(company, "");
    EXPECT_EQ(one.MailCareOf, company.left(80));
}

TEST(MailNames, PossibleSalutationsForOnePerson)
{
    const QStringList expected = {
        "Mr Doe / Mr Doe",
        "Ms Doe / Ms Doe",
        "Mrs Doe / Mrs Doe",
        "Mr Doe / John",
        "Ms Doe / John",
        "Mrs Doe / John",
        "J Doe / John",
        "Mr J Doe / John",
        "Ms J Doe / John",
        "Mrs J Doe / John",
        "Mr J Doe / Mr Doe",
        "Ms J Doe / Ms Doe",
        "Mrs J Doe / Mrs Doe",
    };
    for (const char* second : {"", "nil", "NIL"})
        EXPECT_EQ(lines(PossibleSalutations("DOE, JOHN PAUL", second)), expected) << second;
}

TEST(MailNames, PossibleSalutationsForTwoPeopleAndForACompany)
{
    EXPECT_EQ(lines(PossibleSalutations("DOE, JOHN", "DOE, JANE")),
        (QStringList {
            "Mr and Mrs J Doe / Mr and Mrs Doe",
            "Mrs and Mr J Doe / Mrs and Mr Doe",
            "Mr and Mrs Doe / John and Jane",
            "Mrs and Mr Doe / John and Jane",
            "Mesdames J and J Doe / Mesdames Doe",
            "Messers J and J Doe / Messers Doe",
            "Mr J and  Mr J Doe / Mr Doe",
            "Ms J and Ms J Doe / Ms Doe",
        }));
    EXPECT_EQ(lines(PossibleSalutations("DOE, JOHN", "ROE, ANNE")),
        (QStringList {
            "Messrs J Doe and A Roe / Messrs Doe and Roe",
            "Mr J Doe and Mr A Roe / Mr Doe and Mr Roe",
            "Ms J Doe and Ms A Roe / Ms Doe and Ms Roe",
            "Mr J Doe and Ms A Roe / Mr Doe and Ms Roe",
            "Ms J Doe and Mr A Roe / Ms Doe and Mr Roe",
            "Mr J Doe and Ms A Roe / John and Anne",
            "Ms J Doe and Mr A Roe / John and Anne",
        }));
    const QStringList company = {"DOE TRADING LTD / Directors", "DOE TRADING LTD / Sir/Madam",
        "DOE TRADING LTD / Owners", "DOE TRADING LTD / Sir", "DOE TRADING LTD / Madam"};
    EXPECT_EQ(lines(PossibleSalutations("DOE TRADING LTD", "DOE, JOHN")), company);
    EXPECT_EQ(lines(PossibleSalutations("", "")).first(), " / Directors");

    // A company name with the separator in it still comes back whole as the addressee.
    const Salutation pick = PossibleSalutations("DOE / ROE PTY LTD", "").at(1);
    EXPECT_EQ(pick.addressee, "DOE / ROE PTY LTD");
    EXPECT_EQ(pick.salutation, "Sir/Madam");
}
