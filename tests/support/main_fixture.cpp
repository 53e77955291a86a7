#include "support/main_fixture.h"

#include "foundation/dataroot.h"

#include <QDir>

namespace q::test {

MainFixture::MainFixture()
{
    session.NetDrive = root.path().toUpper(); // as the program keeps it
    session.ImagesDir = root.path(QStringLiteral("images"));
    session.ProgramDir = program.path();
    session.LocalDataDir = program.path() + QStringLiteral("/Local Data");
    QDir().mkpath(session.LocalDataDir);
    session.data = root.open();
    session.local = foundation::openLocal(session.LocalDataDir);
    data = std::make_unique<mainwindow::MainData>(session);
    tags = std::make_unique<mainwindow::TagSet>(data->Tagtable);
    lists = std::make_unique<mainwindow::CurrentList>(*data, *tags);
}

MainFixture::~MainFixture()
{
    lists.reset();
    tags.reset();
    data.reset();
}

mainwindow::MainContext MainFixture::context()
{
    return {session, *data, *lists, *tags, commands, period, window};
}

} // namespace q::test
