#include "documents/sms/sms_rules.h"

#include "documents/correspondence.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/money.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QFile>
#include <QLocale>

namespace q::documents {

namespace {

SmsRep repOf(db::Statement& st)
{
    return {st.integer(0), st.value(1).toText(), st.value(2).toText(), st.value(3).toText()};
}

QString repsTable(db::Database& db)
{
    return db.qualified(db.catalogue().get(QStringLiteral("reps")));
}

} // namespace

QString internationalNumber(const QString& stored)
{
    const QString trimmed = trimBlanks(stored);
    const QString digits = foundation::DigitsOnly(trimmed);
    if (digits.isEmpty())
        return {};
    if (trimmed.startsWith(u'+') || digits.startsWith(QLatin1String("61")))
        return digits;
    // "0061 ..." is the international form dialled from here.
    if (digits.startsWith(QLatin1String("0061")))
        return digits.mid(2);
    // The trunk digit gives way to the country code; a number stored without it takes the code all the same.
    return QStringLiteral("61") + (digits.startsWith(u'0') ? digits.mid(1) : digits);
}

QString representativeNumber(const QString& mobile)
{
    const QString trimmed = trimBlanks(mobile);
    QString digits = foundation::DigitsOnly(trimmed);
    if (trimmed.startsWith(u'+') || digits.startsWith(QLatin1String("61")))
        return digits;
    // "0061 ..." is the international form dialled from here.
    if (digits.startsWith(QLatin1String("0061")))
        return digits.mid(2);
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.isEmpty() ? QString() : QStringLiteral("61") + digits;
}

QString personalisedText(const QString& dear, const QString& text, const QString& from)
{
    return dear + QLatin1Char(',') + text + QStringLiteral(" Regards ") + foundation::ProperCase(from);
}

QString homeOpenText(const QDate& day, const QTime& from, const QTime& to)
{
    const QLocale english(QLocale::English, QLocale::Australia);
    const auto time = [&](const QTime& t) { return english.toString(t, QStringLiteral("h:mm ap")).toLower(); };
    return QStringLiteral("Just a reminder of the home open on ") + english.toString(day, QStringLiteral("ddd, dd MMM"))
        + QStringLiteral(" from ") + time(from) + QStringLiteral(" to ") + time(to);
}

QString SmsRep::senderNumber() const
{
    return foundation::DigitsOnly(trimBlanks(mobile).isEmpty() ? phone : mobile);
}

QString SmsRep::copyNumber() const
{
    return internationalNumber(trimBlanks(mobile).isEmpty() ? phone : mobile);
}

std::optional<SmsRep> repByName(db::Database& db, const QString& rep)
{
    if (trimBlanks(rep).isEmpty())
        return std::nullopt;
    db::Statement st
        = db.prepare(QStringLiteral("SELECT REPID, REP, MOBILE, PHONE FROM %1 WHERE UPPER(REP) = ? ORDER BY rowid")
                         .arg(repsTable(db)));
    st.bind(1, upperAscii(trimBlanks(rep)));
    if (!st.step())
        return std::nullopt;
    return repOf(st);
}

std::optional<SmsRep> repById(db::Database& db, const Value& repId)
{
    if (repId.isNull())
        return std::nullopt;
    db::Statement st = db.prepare(
        QStringLiteral("SELECT REPID, REP, MOBILE, PHONE FROM %1 WHERE REPID = ? ORDER BY rowid").arg(repsTable(db)));
    st.bind(1, repId.toInteger());
    if (!st.step())
        return std::nullopt;
    return repOf(st);
}

QList<SmsRep> branchReps(db::Database& db, int branch)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT REPID, REP, MOBILE, PHONE FROM %1 WHERE AGENTID = ? ORDER BY rowid").arg(repsTable(db)));
    st.bind(1, branch);
    QList<SmsRep> out;
    while (st.step())
        out << repOf(st);
    return out;
}

void countSms(db::Database& db, qint64 repId, const QDate& today)
{
    using mainwindow::FieldValues;
    const Money charge = Money::fromUnits(1600); // 0.16
    db.transact([&] {
        db::Statement st = db.prepare(QStringLiteral(
            "SELECT SMSTHEMONTH, SMSMONTH, SMSTOTAL, SMSMONTHVALUE, SMSTOTALVALUE FROM %1 WHERE REPID = ?")
                                          .arg(repsTable(db)));
        st.bind(1, repId);
        if (!st.step())
            return;
        const bool sameMonth = !st.isNull(0) && st.integer(0) == today.month();
        const qint64 month = sameMonth ? st.integer(1) : 0;
        const Money monthValue = sameMonth ? st.value(3).toMoney() : Money();
        const qint64 total = st.integer(2);
        const Money totalValue = st.value(4).toMoney();
        st.reset();
        mainwindow::updateRows(db, QStringLiteral("reps"), QStringLiteral("REPID"), repId,
            FieldValues {{QStringLiteral("SMSTHEMONTH"), today.month()}, {QStringLiteral("SMSMONTH"), month + 1},
                {QStringLiteral("SMSTOTAL"), total + 1}, {QStringLiteral("SMSMONTHVALUE"), monthValue + charge},
                {QStringLiteral("SMSTOTALVALUE"), totalValue + charge}});
    });
}

QString fileClientSms(
    db::Database& db, const QString& NetDrive, const QString& text, qint64 propertyId, const Value& nameId)
{
    const QDateTime moment = q::now();
    const QString folder = correspondenceFolder(NetDrive, propertyId);
    const QString path = freeFilePath(folder, timeStamp(moment) + QStringLiteral(" SMS message sent.txt"));
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
    try {
        writeFileAtomically(path, toWindows1252(lines + QStringLiteral("\r\n\r\n")));
        LogClientContact(db, {propertyId, nameId, std::nullopt, {}, QStringLiteral("SMS")}, moment.date());
    } catch (...) {
        QFile::remove(path); // also the empty file that took the name
        throw;
    }
    return path;
}

bool isPlainFileName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return false;
    for (const QChar c : n)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    return true;
}

} // namespace q::documents
