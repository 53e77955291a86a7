#include "platform/office/contact.h"

#include <algorithm>

namespace q::office {

bool Address::isEmpty() const
{
    return poBox.isEmpty() && extended.isEmpty() && street.isEmpty() && locality.isEmpty() && region.isEmpty()
        && postcode.isEmpty() && country.isEmpty();
}

bool PersonName::isEmpty() const
{
    return family.isEmpty() && given.isEmpty() && additional.isEmpty() && prefixes.isEmpty() && suffixes.isEmpty();
}

QString Contact::displayName() const
{
    if (!formattedName.isEmpty())
        return formattedName;
    QStringList parts;
    for (const QString& part : {name.prefixes, name.given, name.additional, name.family, name.suffixes})
        if (!part.isEmpty())
            parts << part;
    if (!parts.isEmpty())
        return parts.join(u' ');
    if (!organisation.isEmpty())
        return organisation;
    return emails.isEmpty() ? QString() : emails.first().address;
}

namespace {
// The preferred item of those that fit, else the first of them.
template <typename T, typename Fits> const T* pick(const QList<T>& items, Fits fits)
{
    const T* first = nullptr;
    for (const T& item : items) {
        if (!fits(item))
            continue;
        if (item.preferred)
            return &item;
        if (!first)
            first = &item;
    }
    return first;
}
} // namespace

const Address* Contact::mailingAddress() const
{
    return pick(addresses, [](const Address&) { return true; });
}

QString Contact::phone(Uses uses) const
{
    const Uses kinds = Uses(Use::Cell) | Use::Fax | Use::Pager;
    const Phone* found
        = pick(phones, [&](const Phone& p) { return (p.uses & uses) == uses && !(p.uses & kinds & ~uses); });
    return found ? found->number : QString();
}

QString Contact::otherPhone() const
{
    const Uses named = Uses(Use::Home) | Use::Work | Use::Cell | Use::Fax;
    const Phone* found = pick(phones, [&](const Phone& p) { return !(p.uses & named); });
    return found ? found->number : QString();
}

QString Contact::email() const
{
    const Email* found = pick(emails, [](const Email&) { return true; });
    return found ? found->address : QString();
}

bool Contact::isEmpty() const
{
    const bool noAddress
        = std::all_of(addresses.begin(), addresses.end(), [](const Address& a) { return a.isEmpty(); });
    return name.isEmpty() && formattedName.isEmpty() && organisation.isEmpty() && phones.isEmpty() && emails.isEmpty()
        && noAddress;
}

} // namespace q::office
