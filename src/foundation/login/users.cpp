#include "foundation/login/users.h"

#include "foundation/text/names.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <algorithm>

namespace q::foundation {

namespace {
const QString administrator = QStringLiteral("ADMINISTRATOR");

QStringList sorted(QStringList names)
{
    names.removeAll(QString());
    std::sort(names.begin(), names.end());
    names.removeDuplicates();
    return names;
}

struct Representative {
    Value repId;
    QString rep;
};

// The branch's representatives in their stored order.
QList<Representative> representatives(db::Database& data, int branch)
{
    db::Query query(data);
    query.setStatement(
        db::Select(QStringLiteral("R.*")).from(QStringLiteral("REPS R")).where(QStringLiteral("R.AGENTID=:BRANCH")));
    query.setParam(QStringLiteral("BRANCH"), branch);
    query.open();
    QList<Representative> out;
    for (; !query.eof(); query.next())
        out.append({query.value(QStringLiteral("REPID")), query.value(QStringLiteral("REP")).toText()});
    return out;
}

QString storedAdminPassword(db::Database& data)
{
    return data.scalar(QStringLiteral("SELECT \"ADMIN PASSWORD\" FROM agentid WHERE AGENTID = 0")).toText();
}

// Passwords are compared without regard to case: the hash is taken of the upper-cased text.
bool matches(const QString& storedHash, const QString& typed)
{
    return !storedHash.isEmpty() && verifyPassword(storedHash, upperAscii(typed));
}
} // namespace

QStringList accessLevelTexts()
{
    return {QStringLiteral("Total access"), QStringLiteral("All areas except expenditure and contract details"),
        QStringLiteral("Unable to add records, expenditure nor contracts")};
}

QStringList loginUserNames(db::Database& data)
{
    QStringList names {administrator};
    db::Table security(data, QStringLiteral("security"));
    security.open();
    for (; !security.eof(); security.next())
        names.append(upperAscii(security.value(QStringLiteral("USERNAME")).toText()));
    return sorted(names);
}

QStringList maintenanceUserNames(db::Database& data, int branch)
{
    QStringList names;
    for (int i = 1; i <= 5; ++i)
        names.append(administrator + u' ' + QString::number(i));
    for (const Representative& r : representatives(data, branch))
        names.append(upperAscii(r.rep));
    return sorted(names);
}

int userCount(db::Database& data)
{
    return data.scalar(QStringLiteral("SELECT count(*) FROM security")).toInt();
}

std::optional<LoginOutcome> checkLogin(db::Database& data, int branch, const QString& chosenName,
    const QString& typedPassword, const QString& masterPassword)
{
    const QString chosen = upperAscii(chosenName);
    if (chosen.isEmpty())
        return std::nullopt;

    // The chosen user's row, found by name: users may share a password.
    db::Table security(data, QStringLiteral("security"));
    security.open();
    const bool hasRow = security.findKey({Value(chosen)});
    const bool ownPassword = hasRow && matches(security.value(QStringLiteral("PASSWORD")).toText(), typedPassword);
    const int level = hasRow ? security.value(QStringLiteral("LEVEL")).toInt() : 0;

    const bool adminPassword = matches(storedAdminPassword(data), typedPassword);
    const bool master = !masterPassword.isEmpty() && equalsNoCase(typedPassword, masterPassword);

    if (!ownPassword && !(adminPassword && chosen == administrator) && !master)
        return std::nullopt;

    if (adminPassword || master)
        return LoginOutcome {QStringLiteral("Administrator"), Value(), 0};
    if (chosen.contains(administrator))
        return LoginOutcome {ProperCase(chosen), Value(), level};
    for (const Representative& r : representatives(data, branch))
        if (upperAscii(r.rep) == chosen)
            return LoginOutcome {r.rep, r.repId, level};
    // A user who is no representative of this branch: his own name, and no representative.
    return LoginOutcome {chosen, Value(), level};
}

void recordLogin(db::Database& local, const LoginOutcome& outcome)
{
    local.transact([&] {
        db::Table netspec(local, QStringLiteral("netspec"));
        netspec.open();
        if (netspec.isEmpty())
            netspec.insert();
        else
            netspec.edit();
        netspec.setValue(QStringLiteral("current username"), outcome.userName);
        netspec.setValue(QStringLiteral("current repid"), outcome.repId);
        netspec.setValue(QStringLiteral("access level"), outcome.accessLevel);
        netspec.post();
    });
}

void saveUser(db::Database& data, const QString& userName, const QString& password, int level)
{
    const QString name = upperAscii(userName);
    if (name.isEmpty())
        return;
    const QString hash = hashPassword(upperAscii(password));
    data.transact([&] {
        db::Table security(data, QStringLiteral("security"));
        security.open();
        if (security.findKey({Value(name)})) {
            security.edit();
        } else {
            // A row without a name (left by an older program) is taken over; otherwise the user is added.
            security.first();
            if (!security.isEmpty() && security.value(QStringLiteral("USERNAME")).isNull())
                security.edit();
            else
                security.insert();
            security.setValue(QStringLiteral("USERNAME"), name);
        }
        security.setValue(QStringLiteral("PASSWORD"), hash);
        security.setValue(QStringLiteral("LEVEL"), level);
        security.post();
    });
}

void deleteUser(db::Database& data, const QString& userName)
{
    const QString name = upperAscii(userName);
    if (name.isEmpty())
        return;
    data.transact([&] {
        db::Table security(data, QStringLiteral("security"));
        security.open();
        if (security.findKey({Value(name)}))
            security.remove();
    });
}

bool adminPasswordIsSet(db::Database& data)
{
    return !storedAdminPassword(data).isEmpty();
}

bool isAdminPassword(db::Database& data, const QString& typedPassword)
{
    return matches(storedAdminPassword(data), typedPassword);
}

void setAdminPassword(db::Database& data, const QString& password)
{
    data.transact([&] {
        db::Table agentid(data, QStringLiteral("agentid"));
        agentid.open();
        if (agentid.findKey({Value(0)})) {
            agentid.edit();
        } else {
            agentid.insert();
            agentid.setValue(QStringLiteral("AGENTID"), 0);
        }
        agentid.setValue(
            QStringLiteral("ADMIN PASSWORD"), password.isEmpty() ? Value() : Value(hashPassword(upperAscii(password))));
        agentid.post();
    });
}

} // namespace q::foundation
