#include "contacts_diary/data_fields.h"

#include "documents/record_values.h"

namespace q::contacts_diary {

QString dataFieldText(const QString& text)
{
    QString flat = documents::oneLine(text);
    flat.replace(u'\t', u' ');
    return flat;
}

} // namespace q::contacts_diary
