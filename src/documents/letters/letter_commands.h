#pragma once
// The letter commands of the main window: "Activate Microsoft Word", "Mail this client", "Mail merge" and "Doc
// merge" of the whole list, the standard letters of the Tools menus, the listing-feed instructions of System
// setup, and the "Previous correspondence" page. Each writes its data file, lets the user pick the document and
// hands both to ActivateWord.
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// word1Click: the current record with a letter the user picks, opened for editing.
void word1Click(mainwindow::MainContext& c);
// MailThisClient: the current record merged with a letter the user picks; its print files it for the client.
void MailThisClient(mainwindow::MainContext& c);

enum class MergeTarget { Word, Publisher };
// MailMerge: every mailable record of the list (or the tag set) merged with a letter or a publication; its print
// logs the mailing for exactly those records. More than 100 records are merged only after a Yes.
void MailMerge(mainwindow::MainContext& c, MergeTarget target);

// EditStandarLetters: the standard letter of the Tag opened for editing with the current record; the Tags 0 and 1
// are publications, opened as they are.
void EditStandarLetters(mainwindow::MainContext& c, int tag);

void installLetters(mainwindow::MainContext& c);

} // namespace q::documents
