#pragma once
// The "Previous correspondence" page: the current property's correspondence folder, a button that files any
// document there ("Save a document to previous correspondence") and the Delete key, which removes the selected
// file.
#include <QString>

class QListView;

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// BitBtn2Click: a document the user picks is copied into the current property's correspondence folder under its
// own name, replacing a file of that name. The copy is not logged.
void BitBtn2Click(mainwindow::MainContext& c);

// Copies a file, replacing the destination (written beside it and renamed). Throws q::Error "Cannot open file
// ..." or "Cannot create file ...", naming the file.
void CopyFileTo(const QString& source, const QString& destination);

// PreviouscoroKeyDown: Delete removes the selected file without asking and the list is read again; other keys,
// and Delete without a selected file, do nothing. Answers whether the key was Delete.
bool PreviouscoroKeyDown(QListView& list, int key);

void installCorrespondencePage(mainwindow::MainContext& c);

} // namespace q::documents
