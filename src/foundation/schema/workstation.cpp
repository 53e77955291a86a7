#include "foundation/schema/tables.h"

namespace q::foundation {

using db::FieldType;
using db::IndexDef;

db::TableDef purchaseDeclaration()
{
    return {"purchase", "VOXDATA",
        {
            {"ID", FieldType::Integer},
            {"NAME", FieldType::String, 200},
            {"ADDRESS", FieldType::String, 200},
            {"SUBURB", FieldType::String, 200},
            {"HOME", FieldType::String, 100},
            {"WORK", FieldType::String, 100},
            {"DEAR", FieldType::String, 200},
        },
        {{"", {"ID"}, IndexDef::Kind::Primary}}, 0};
}

QList<db::TableDef> workstationTableDeclarations()
{
    return {
        {"netspec", "NET",
            {
                {"Netdrive", FieldType::String, 255},
                {"imagepath", FieldType::String, 255},
                {"version", FieldType::Integer},
                {"oldversion", FieldType::Integer},
                {"syncto", FieldType::DateTime},
                {"syncfrom", FieldType::DateTime},
                {"current username", FieldType::String, 200},
                {"current repid", FieldType::Integer},
                {"access level", FieldType::Integer},
                {"auto update", FieldType::Boolean},
            },
            {}, 0},
        {"tag", "NET",
            {
                {"SEQUENCE", FieldType::Integer},
                {"ID", FieldType::Integer},
            },
            {{"", {"SEQUENCE"}, IndexDef::Kind::Primary}, {"IDX", {"ID"}, IndexDef::Kind::CaseInsensitive}}, 0},
    };
}

const db::Catalogue& catalogue()
{
    static const db::Catalogue all = [] {
        QList<db::TableDef> tables = sharedTableDeclarations();
        tables.append(purchaseDeclaration());
        tables.append(workstationTableDeclarations());
        return db::Catalogue(std::move(tables));
    }();
    return all;
}

} // namespace q::foundation
