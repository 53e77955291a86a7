// The end of a download window's run as the person who started it reads it.
#include "data_exchange/download/download_window.h"
#include "feed_fixture.h"
#include "platform/base/error.h"

namespace q::test {
namespace {

// A download that merges its records and then meets an error that ends it.
class StoppedDownload : public data_exchange::DownloadWindow {
public:
    StoppedDownload(mainwindow::MainContext& c, int merged)
        : DownloadWindow(
            c, {.objectName = QStringLiteral("StoppedDlg"), .caption = QStringLiteral("Stopped")}, nullptr),
          merged_(merged)
    {
    }

protected:
    void load(data_exchange::FeedRun& run) override
    {
        data_exchange::RecordWriter writer(context().data.db(), run);
        for (int id = 1; id <= merged_; ++id) {
            ++run.read;
            writer.apply(
                [&] { context().data.db().exec(QStringLiteral("INSERT INTO property (ID) VALUES (?)"), {id}); });
        }
        writer.finish();
        run.fail(QStringLiteral("Karrinyup: the data service does not know this suburb."));
        throw Error(QStringLiteral("The database is busy."));
    }

private:
    int merged_;
};

TEST_F(FeedFixture, AnErrorThatEndsARunIsToldApartAndWhatWasMergedStays)
{
    open();
    for (const int merged : {2, 0}) {
        prompts.messages.clear();
        exec("DELETE FROM property");
        StoppedDownload window(w->context(), merged);
        window.runLoad();
        ASSERT_EQ(prompts.messages.size(), 1);
        const QString end = prompts.messages.first().text;
        EXPECT_EQ(window.escapedError(), QStringLiteral("The database is busy."));
        // The request that failed changed nothing; the error did not undo what came before it.
        EXPECT_TRUE(end.contains(QStringLiteral(
            "These downloads failed and changed nothing:\nKarrinyup: the data service does not know this suburb.\n"
            "The run stopped: The database is busy.")))
            << end.toStdString();
        EXPECT_EQ(end.contains(QStringLiteral("The records merged before it stay merged.")), merged > 0)
            << end.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM property"), merged);
        EXPECT_EQ(prompts.messages.first().icon, ui::Icon::Warning);
    }
}

} // namespace
} // namespace q::test
