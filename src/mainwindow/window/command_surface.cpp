#include "mainwindow/window/command_surface.h"

namespace q::mainwindow {

namespace {

QString s(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

using E = QList<MenuEntry>;

MenuEntry tagged(const char* caption, const char* handler, int tag)
{
    return entry(nullptr, caption, handler, tag);
}

MenuEntry heading(const char* caption)
{
    MenuEntry e = entry(nullptr, caption, nullptr);
    e.disabled = true;
    return e;
}

MenuEntry hint(MenuEntry e, const char* text)
{
    e.hint = s(text);
    return e;
}

// The Help menu, the same in the three main menus but for its upgrade entry, which has a name of its own in each.
E helpEntries(const char* upgradeName, const char* upgradeCaption, const char* suffix)
{
    auto n = [suffix](const char* base) -> QString { return s(base) + s(suffix); };
    E e {entry(nullptr, "&Contents", "Contents1Click", 0, "help-contents"),
        entry(nullptr, "&About", "About1Click", 0, "help-about"), separator(),
        tagged("'Please help me...'", "EmailVellacor", 0), tagged("'Program suggestion...'", "EmailVellacor", 1),
        entry(nullptr, "View How-To Documents", "ViewHowToDocuments1Click"), separator(),
        entry(upgradeName, upgradeCaption, "LiveupdateClick", 0, "system-software-update"),
        entry(nullptr, "Repair the database", "Repairthedatabase1Click", 0, "database-index")};
    for (MenuEntry& m : e)
        if (!m.separator && m.name.isEmpty())
            m.name = n(m.handler.isEmpty() ? "Help" : m.handler.toUtf8().constData())
                + (m.tag ? QString::number(m.tag) : QString());
    return e;
}

E standardLetterEntries(const char* suffix)
{
    E e;
    for (const StandardLetter& l : standardLetters()) {
        MenuEntry m;
        m.name = QStringLiteral("EditStandarLetters") + QString::number(l.tag) + s(suffix);
        m.caption = l.caption;
        m.handler = QStringLiteral("EditStandarLetters");
        m.tag = l.tag;
        e.append(m);
        if (l.tag == 1 || l.tag == 3 || l.tag == 6 || l.tag == 11)
            e.append(separator());
    }
    return e;
}

// The Tools menu of MainMenu and ContactsMenu; TaskMenu's has its own head.
E toolsEntries(bool contacts)
{
    const char* suffix = contacts ? "c" : "";
    auto n = [suffix](const char* base) -> QString { return s(base) + s(suffix); };
    E e {entry(nullptr, "&Import && Synchronise client details from Microsoft Outlook", "OutlookImportClick", 0,
             "document-import"),
        entry(nullptr, "E&xport client details to Microsoft Outlook", "OutlookExportClick", 0, "document-export"),
        entry(nullptr, "Import text file", "ImportASCIIdata1Click"),
        entry(nullptr, "Export text file", "Exporttextfile1Click"), separator()};
    for (int i = 0; i < 4; ++i)
        e[i].name = n(e[i].handler.toUtf8().constData());
    return e;
}

E commonTools(const char* suffix, bool contacts, const char* systemSetup, const char* passwords)
{
    auto n = [suffix](const char* base) -> QString { return s(base) + s(suffix); };
    MenuEntry agent = entry(nullptr, "Open agents address &book", "agent1Click", 0, "address-book-new");
    agent.name = n("agent1Click");
    MenuEntry sol = entry(nullptr, "Open s&olicitors address book", "sol1Click", 0, "address-book-new");
    sol.name = n("sol1Click");
    MenuEntry word = entry(nullptr,
        contacts ? "Activate &Microsoft word (Word2000 or greater)" : "Activate &Microsoft Word (Word2000 or greater)",
        "word1Click", 0, "x-office-document");
    word.name = n("word1Click");
    MenuEntry pub = entry(nullptr, "Activate Microsoft &Publisher", "Publisher1Click", 0, "x-office-presentation");
    pub.name = n("Publisher1Click");
    MenuEntry mail
        = entry(nullptr, contacts ? "Activate Microsoft &outlook Email" : "Activate Microsoft &Outlook Email",
            "Outlook1Click", 0, "mail-message-new");
    mail.name = n("Outlook1Click");
    MenuEntry letters = submenu(nullptr, "Edit standard letters", standardLetterEntries(suffix));
    letters.name = n("EditLetters");
    MenuEntry backup = entry(nullptr, "Back&up or Restore your data", "backup1Click", 0, "document-save-all");
    backup.name = n("backup1Click");
    return {agent, sol, separator(), word, pub, mail, letters, separator(), backup, separator(),
        entry(systemSetup, "&System setup", "Agencyidentification1Click", 0, "configure"),
        entry(passwords, "Manage system passwords", "SystemPasswordsClick", 0, "dialog-password")};
}

MenuEntry reportEntry(const char* caption, int tag)
{
    return tagged(caption, "ReportClick", tag);
}

E findAndReplaceEntries(bool people)
{
    const char* h = "FindandReplace1Click";
    if (people)
        return {tagged("&Category", h, 6), separator(), tagged("Mailin&g C/-", h, 10), tagged("&Mailing suburb", h, 8),
            tagged("Mailing stat&e/city", h, 9), tagged("Mailing &country", h, 11)};
    return {tagged("&Suburb name", h, 0), tagged("S&treet name", h, 1), tagged("Street &number", h, 2),
        tagged("&Unit number", h, 3), separator(), tagged("&Zoning", h, 4), tagged("Style of &dwelling", h, 5),
        tagged("&Category", h, 6), tagged("&Location of property", h, 7), separator(), tagged("Mailin&g C/-", h, 10),
        tagged("&Mailing suburb", h, 8), tagged("Mailing stat&e/city", h, 9), tagged("Mailing &country", h, 11)};
}

E mainMenu()
{
    MenuEntry edit = submenu("Edit", "&Edit",
        {entry(nullptr, "&Add a new property and ownership", "AddClick", 0, "list-add"),
            entry(nullptr, "C&hange property ownership", "NameChange", 0, "user-properties"),
            entry(nullptr, "&Correct spelling of owner(s) names", "CorrectspellingClick", 0, "tools-check-spelling"),
            entry(nullptr, "Add a common &note for each property", "AddcommentClick", 0, "document-edit"),
            entry(nullptr, "Add &to contacts ", "Addtocontacts1Click", 0, "contact-new"), separator("N14"),
            entry(nullptr, "Remove Sale price and date", "RemovesaleClick"),
            entry(nullptr, "&Delete property", "DeleteClick", 0, "edit-delete"),
            entry(nullptr, "Delete du&plicate properties", "DupsClick"),
            entry(nullptr, "Delete properties that do not have a specific address",
                "Deletepropertiesthatdonothaveaspecificaddress1Click"),
            entry(nullptr, "Delete an entire suburb", "Deleteanentiresuburb1Click"), separator(),
            submenu("FindandReplace1", "&Find and Replace", findAndReplaceEntries(false)),
            entry(nullptr, "Scan for absentee owners", "Scanforabsenteeowners1Click"),
            entry(nullptr, "Purge listings older than ..", "PurgeListingsClick")});

    MenuEntry standard
        = hint(submenu("sr1", "  &Standard report formats",
                   {submenu(nullptr, "   M&arket reports",
                        {reportEntry("With day on market", 1), reportEntry("Without days on market", 13),
                            reportEntry("With statistics", 12)}),
                       submenu(nullptr, "   &Current listings report",
                           {reportEntry("Simple one line report", 3), reportEntry("With all details", 5),
                               reportEntry("With inspection arrangements", 7),
                               reportEntry("Volume and Folio numbers", 8), reportEntry("With statistics", 11)}),
                       separator(),
                       submenu(nullptr, "   &Ownership report",
                           {reportEntry("Without phone numbers", 2), reportEntry("With phone numbers", 9)}),
                       reportEntry("   A&bsentee owners report", 4), reportEntry("   Client report", 6)}),
            "Find information first");
    MenuEntry facts = submenu("pr1", "  &Property information fact sheets",
        {entry(nullptr, "   B&uyer guide - For our current listings", "f5Click"),
            entry(nullptr, "   &Fact sheet - Complete details of the property", "BtnfactClick"),
            entry(nullptr, "   &Listing fact sheet ", "listauthorityClick")});
    MenuEntry appraisal = submenu("appreport", "  &Appraisal report",
        {tagged("Detailed report", "appreportClick", 0), tagged("Appraisal status", "appreportClick", 1)});
    appraisal.disabled = true;
    const char* lr = "lr1Click";
    MenuEntry listing = submenu("lr1", "  &Listing reports",
        {tagged("&Listing book", lr, 0), tagged("Listing book - &without images", lr, 1),
            tagged("Listing &book - with inspection details and owners names", lr, 2),
            tagged("&Home open report", lr, 3), tagged("H&ome open report - without images", lr, 4),
            tagged("&Auction report", lr, 5), separator(), tagged("Client report - &simple report", lr, 6),
            tagged("Client inspection report - Includes agency details", lr, 8), tagged("Listin&g status", lr, 7)});
    MenuEntry sales = submenu("Sar1", "  S&ales reports",
        {tagged("  S&ales report - full details", "Sar1Click", 0),
            tagged("  &Client report - simple report", "Sar1Click", 1)});
    MenuEntry print = hint(
        submenu("Print", "&Print",
            {standard, facts, appraisal, listing, sales, entry("Rer1", "  &Rental report", "Rer1Click"),
                entry("Ad1", "  &Text of Advertisements within a period or on a date", "Ad1Click"), separator("N2"),
                submenu(nullptr, "  &Create a new report style",
                    {tagged("Use Microsoft Word", "CreateReport", 0),
                        tagged("Use Microsoft Publisher", "CreateReport", 1)}),
                tagged("  &Edit an existing report style", "CreateReport", 20),
                tagged("  S&elect a report", "CreateReport", 30)}),
        "Print reports");
    E tools = toolsEntries(false);
    tools.append(commonTools("", false, "Systemsetup1", "SystemPasswords"));
    const char* ld = "LastDownloadClick";
    MenuEntry downloads = submenu("Print1", "&Print",
        {tagged("Print new listings", ld, 2), tagged("Print all listing download", ld, 1), separator(),
            tagged("Print new sales", ld, 5), tagged("Print all sales download", ld, 4), separator(),
            tagged("Print new VGO sales", ld, 8), tagged("Print all VGO download", ld, 7), separator(),
            tagged("Print entire last download", ld, 9)});
    MenuEntry buyerReports = submenu("Printb", "Print",
        {tagged("  &Create a new report style", "CreateBuyerReport", 5),
            tagged("  &Edit an existing report style", "CreateBuyerReport", 25),
            tagged("  S&elect a report", "CreateBuyerReport", 15)});
    return {submenu("File1", "&File", {entry("close1", "E&xit", "close1Click", 0, "application-exit")}), edit, print,
        submenu("tools", "&Tools", tools), downloads, buyerReports,
        submenu("Systemsetup3", "&Tools",
            {entry("SystemSetupLoad", "&System Setup", "Agencyidentification1Click", 0, "configure")}),
        submenu("Help1", "&Help", helpEntries("Liveupdate", "Upgrade Quandrel Software", ""))};
}

E taskMenu()
{
    E tools {entry("Exporttooutlook1", "Export these tasks to outlook", "Exporttooutlook1Click"), separator()};
    tools.append(commonTools("t", false, "Systemsetup2", "Managesystempasswords1"));
    MenuEntry moveTo = heading("--------  Move to   ---------");
    moveTo.name = QStringLiteral("MoveToHeading");
    return {submenu("File2", "File", {entry("close2", "Exit", "close1Click", 0, "application-exit")}),
        submenu("Tasks", "&Edit",
            {hint(entry("Addaction1", "New", "Addaction1Click", 0, "list-add"), "Create new task"),
                entry("Edit1", "Edit", "Edit1Click", 0, "document-edit"),
                hint(entry("Deleteaction1", "Delete", "Deleteaction1Click", 0, "edit-delete"), "Delete task"),
                entry("Deletecompletedtasks1", "Delete completed tasks", "Deletecompletedtasks1Click"),
                entry("Deleteduplicates1", "Delete duplicated tasks", "Deleteduplicates1Click"),
                entry("Deletealltasksforthisclient1", "Delete all tasks for this client",
                    "Deletealltasksforthisclient1Click"),
                entry("Purgetasksolderthan1", "Purge tasks older than ..", "Purgetasksolderthan1Click"), moveTo,
                entry("Tomorrow2", "&Tomorrow", "Tomorrow2Click"),
                entry("Dayaftertomorrow2", "&Day after tomorrow", "Dayaftertomorrow2Click"),
                entry("Nextweek2", "&Next week", "Nextweek2Click"), entry("To1", "T&o .....", "To1Click")}),
        submenu("View", "&View", {entry("ViewCompleted1", "&Hide completed tasks", "ViewCompleted1Click")}),
        submenu("PrintTasks", "&Print",
            {tagged("&Tasks", "PrintTasksClick", 0), tagged("&Completed tasks", "PrintTasksClick", 1),
                tagged("&Non-completed tasks", "PrintTasksClick", 2)}),
        submenu("Toolst", "&Tools", tools),
        submenu("Help2", "Help", helpEntries("Liveprogramupdate1", "Live program update", "t"))};
}

E contactsMenu()
{
    E tools = toolsEntries(true);
    tools.append(commonTools("c", true, "Systemsetup4", "MenuItem261"));
    return {submenu("File3", "&File", {entry("close3", "E&xit", "close1Click", 0, "application-exit")}),
        submenu("Editc", "&Edit",
            {entry("MenuItem35", "Add a &buyer or contact", "Addbuyer1Click", 0, "list-add"),
                entry("MenuItem36", "&Delete record", "RemoveBuyer", 0, "edit-delete"),
                entry("MenuItem37", "Delete duplicate records", "RemovedupcontactsClick"),
                entry("Menuitem38", "Delete records for which no one is responsible", "Menuitem38Click"),
                entry("Menuitem39", "Correct spelling of buyer or contact name", "CorrectspellingClick", 0,
                    "tools-check-spelling"),
                separator("N16"), submenu("FindandReplacec", "&Find and Replace", findAndReplaceEntries(true))}),
        submenu("Findc", "F&ind",
            {entry("MenuItem132", "Contacts && Buyers With an email address", "ContactsEmail", 0),
                entry("MenuItem133", "Contacts && Buyers Without an email address", "ContactsEmail", 1), separator(),
                entry("MenuItem136", "Owners, Contacts && Buyers by category", "ClientCategory")},
            "FindClick"),
        hint(submenu("Printc", "&Print",
                 {tagged("  &Create a new report style", "CreateBuyerReport", 5),
                     tagged("  &Edit an existing report style", "CreateBuyerReport", 25),
                     tagged("  S&elect report", "CreateBuyerReport", 15)}),
            "Print reports"),
        submenu("Toolsc", "&Tools", tools),
        submenu("Printp1", "Print",
            {submenu(nullptr, "  &Create a new report style",
                 {tagged("Use Microsoft word", "CreateReport", 0),
                     tagged("Use Microsoft publisher", "CreateReport", 1)}),
                tagged("  &Edit an existing report", "CreateReport", 20),
                tagged("  S&elect report", "CreateReport", 30)}),
        submenu("helpc", "&Help", helpEntries("MenuItem270", "Live program update", "c"))};
}

} // namespace

MenuEntry entry(const char* name, const char* caption, const char* handler, int tag, const char* icon)
{
    MenuEntry e;
    e.name = s(name);
    e.caption = s(caption);
    e.handler = s(handler);
    e.tag = tag;
    e.icon = s(icon);
    return e;
}

MenuEntry separator(const char* name)
{
    MenuEntry e;
    e.name = s(name);
    e.separator = true;
    return e;
}

MenuEntry submenu(const char* name, const char* caption, QList<MenuEntry> entries, const char* handler)
{
    MenuEntry e;
    e.name = s(name);
    e.caption = s(caption);
    e.entries = std::move(entries);
    e.handler = s(handler);
    return e;
}

QList<MenuEntry> windowMenu(WindowMenu which)
{
    switch (which) {
    case WindowMenu::Main:
        return mainMenu();
    case WindowMenu::Task:
        return taskMenu();
    case WindowMenu::Contacts:
        break;
    }
    return contactsMenu();
}

QStringList popupMenuNames()
{
    return {QStringLiteral("WebMenu"), QStringLiteral("Expensemenu"), QStringLiteral("Phonemenu"),
        QStringLiteral("ActionPlanMenu"), QStringLiteral("SMSmenu"), QStringLiteral("EmailMenu")};
}

QList<MenuEntry> popupMenu(const QString& name)
{
    if (name == QLatin1String("WebMenu")) {
        const char* h = "QORVAwebsub";
        // The listing upload tells a sale from a rental by the item's name.
        return {submenu("QORVAPropertyforsale1", "QORVA Property for &sale",
                    {entry("ForsaleA1", "&Add new listing to internet", h, 70), separator(),
                        entry("ForsaleE1", "&Edit existing listing details", h, 80), separator(),
                        entry("ForsaleSold1", "&Sold - Report sale details", h, 85),
                        entry("ForsaleSubject1", "S&ubject sale - edit details", h, 87), separator(),
                        entry("ForsaleW1", "&Withdrawn from sale", h, 90)}),
            submenu("QORVARentalproperty1", "Q&ORVA Rental property",
                {entry("RentalA1", "&Add", h, 70), entry("RentalE1", "&Edit", h, 80),
                    entry("RentalW1", "&Withdraw", h, 90)}),
            separator(), entry("ourwebpage", "View our web page", "Netaccess", 0, "internet-web-browser")};
    }
    if (name == QLatin1String("Expensemenu"))
        return {entry("Expensethis", "&This property", "Expenditure", 2),
            entry("Expenseour", "&Our listings", "Expenditure", 1),
            entry("Expenseourvc", "Our listings with &vendor contribution", "Expenditure", 0),
            entry("expensesunsettled1", "&Sold but unsettled properties", "Expenditure", 4)};
    if (name == QLatin1String("Phonemenu"))
        return {
            hint(entry("PhoneStreet1", "Phone list for a street", "PhoneStreet"), "Create a telephone canvassing list"),
            entry("Phonetargets1", "People that have owned a property for more than .. years", "Phonetargets")};
    if (name == QLatin1String("ActionPlanMenu"))
        return {entry("EditActionPlans1", "&Edit plans", "EditActionPlans"),
            entry("MovePlans1", "&Move the primary plan applied to this property", "MovePlansClick"), separator(),
            entry("DeletePlan1", "&Delete first plan applied to this property", "DeletePlanClick", 1),
            entry("DeletePlan2", "&Delete second plan applied to this property", "DeletePlanClick", 2),
            entry("DeletePlan3", "&Delete third plan applied to this property", "DeletePlanClick", 3)};
    if (name == QLatin1String("SMSmenu"))
        return {entry("SMSclient1", "SMS client", "SMSclient1Click", 0),
            entry("SMSentirelist1", "SMS entire list", "SMSclient1Click", 1), separator(),
            entry("SMSexpense1", "Print expenditure report", "SMSexpenseClick")};
    if (name == QLatin1String("EmailMenu"))
        return {entry("Emailentirelist1", "Email entire list", "Emailentirelist1Click"),
            entry("EmailDocument1", "Email entire list - a  publisher document or report", "EmailDocumentClick")};
    return {};
}

QList<ToolBarDecl> toolBars()
{
    auto b = [](const char* name, const char* caption, const char* hint, const char* handler, const char* icon,
                 int tag = 0) {
        ToolButton t;
        t.name = s(name);
        t.caption = s(caption);
        t.hint = s(hint);
        t.handler = s(handler);
        t.icon = s(icon);
        t.tag = tag;
        return t;
    };
    auto drop = [&](const char* name, const char* caption, const char* hint, const char* menu, const char* icon,
                    int tag = 0) {
        ToolButton t = b(name, caption, hint, nullptr, icon, tag);
        t.menu = s(menu);
        return t;
    };
    auto sep = [](const char* name) {
        ToolButton t;
        t.name = s(name);
        t.separator = true;
        return t;
    };
    auto nav = [](const QString& prefix) {
        static const char* icons[] = {"go-first", "go-previous", "go-next", "go-last"};
        static const char* hints[] = {"First record", "Prior record", "Next record", "Last record"};
        QList<ToolButton> n;
        for (int i = 0; i < 4; ++i) {
            ToolButton t;
            t.name = prefix + QString::number(i + 1);
            t.icon = s(icons[i]);
            t.hint = s(hints[i]);
            t.navigator = i;
            n.append(t);
        }
        return n;
    };
    auto period = [&](const char* name, const char* caption, int tag, const char* icon, const char* badge = nullptr) {
        ToolButton t = b(name, caption, nullptr, "PeriodSelect", icon, tag);
        t.radio = true;
        t.badge = s(badge);
        return t;
    };

    ToolBarDecl function {QStringLiteral("FunctionToolBar"),
        {b("TBback", "Back", nullptr, "TBbackClick", "go-previous-view"),
            b("TBtaxmap", "Maps", "View the tax map", "ViewTaxMap", "map-flat", 1),
            drop("TBphone", "List", "Create a telephone canvassing list for a street", "Phonemenu", "call-start", 1),
            drop("TBexpenditure", "Expenses", "Enter expenditure", "Expensemenu", "wallet-open", 1),
            drop("TBweb", "Web", "List the property on the internet", "WebMenu", "internet-web-browser", 1),
            b("TBlink", "Link", "Link buyer and property", "WhoSawWhat", "insert-link"), sep("TBsep4"),
            b("ToolButton16", "Mail merge", "Mail merge the entire list", "MailmergeClick", "mail-mark-unread"),
            drop("AdvToolBarButton14", "Email merge", nullptr, "EmailMenu", "mail-send"),
            b("AdvToolBarButton2", "Doc merge", nullptr, "AdvToolBarButton2Click", "x-office-document"),
            b("ToolButton14", "Mail", "Mail the client", "MailThisClient", "mail-message"),
            b("ToolButton15", "Email", "Email this client", "EmailThisClient", "mail-message-new"),
            drop("TBsms", "SMS", nullptr, "SMSmenu", "smartphone"),
            drop(
                "TBactionplans", "Action plans", "Edit or apply action plans", "ActionPlanMenu", "view-calendar-tasks"),
            b("TBcma", "CMA", nullptr, "TBcmaClick", "office-chart-line", 1), sep("TBsep3")}};
    function.buttons.append(nav(QStringLiteral("Nav")));
    function.buttons.append(b("TBKeyProp", nullptr, nullptr, "BtnKeypropertyClick", "go-home"));

    ToolBarDecl task {QStringLiteral("TaskToolBar"),
        {b("AdvToolBarButton1", "Details", nullptr, "ContactDetails", "user-identity"),
            b("ToolButton34", "Tasks this client", "Tasks for this client", "ToolButton34Click", "view-task"),
            b("ToolButton7", "Appointment", nullptr, "ToolButton7Click", "appointment-new"),
            sep("AdvToolBarSeparator3"),
            b("TaskMailMerge", "Mail merge", nullptr, "TaskMailCreateClick", "mail-mark-unread"),
            b("AdvToolBarButton7", "Mail this client", nullptr, "MailThisClient", "mail-message"),
            b("AdvToolBarButton8", "Email this client", nullptr, "EmailThisClient", "mail-message-new"),
            sep("AdvToolBarSeparator1"),
            b("TaskMailCreate", "Create mail && send  Emails", "Create mail and send Emails", "TaskMailCreateClick",
                "mail-send"),
            b("ToolButton13", "Send all SMS", nullptr, "ToolButton13Click", "smartphone"), sep("AdvToolBarSeparator2"),
            drop("AdvToolBarButton9", "Action plans", "Edit or apply action plans", "ActionPlanMenu",
                "view-calendar-tasks"),
            sep("AdvToolBarSeparator8")}};
    task.buttons.append(nav(QStringLiteral("DBAdvToolBarButton")));

    ToolBarDecl matchBuyers {QStringLiteral("MatchBuyersToolBar"),
        {b("MailEmailBuyer", "&Mail a brochure to each buyer", nullptr, "MailEmailBuyerClick", "mail-message", 0),
            b("TBEmail", "&Email a brochure to each buyer", nullptr, "MailEmailBuyerClick", "mail-message-new", 1),
            sep("AdvToolBarSeparator4"),
            b("AdvToolBarButton12", "Mail merge", nullptr, "MailEmailBuyerClick", "mail-mark-unread", 10),
            b("AdvToolBarButton10", "SMS buyers", nullptr, "AdvToolBarButton10Click", "smartphone"),
            sep("AdvToolBarSeparator5")}};
    matchBuyers.buttons.append(nav(QStringLiteral("NavB")));

    ToolBarDecl matchProperty {QStringLiteral("MatchPropertyToolBar"),
        {b("AdvToolBarButton3", "&Mail list to buyer", nullptr, "MaiEmailABuyer", "mail-message", 0),
            b("AdvToolBarButton4", "&Email list to buyer", nullptr, "MaiEmailABuyer", "mail-message-new", 1),
            sep("AdvToolBarSeparator6"),
            b("AdvToolBarButton11", "SMS buyer", nullptr, "AdvToolBarButton11Click", "smartphone"),
            sep("AdvToolBarSeparator7")}};
    matchProperty.buttons.append(nav(QStringLiteral("NavP")));

    ToolButton gallery = b("TBPicGallery", "Picture gallery", nullptr, "TBPicGalleryClick", "view-preview");
    gallery.hidden = true;
    ToolBarDecl periods {QStringLiteral("PeriodToolBar"),
        {period("AllDates", "All", 0, "view-calendar"), sep("AdvToolBarSeparator11"),
            period("pastmonth", "Past month", 11, "view-calendar-month", "1"),
            period("pastWeek", "Past days", 10, "view-calendar-week", "7"), sep("AdvToolBarSeparator9"),
            period("Today", "Today", 1, "view-calendar-day"), period("ThreeDays", "Days", 2, "view-calendar-day", "3"),
            period("SevenDays", "Days", 3, "view-calendar-week", "7"),
            period("OneMonth", "Month", 4, "view-calendar-month", "1"),
            period("TwoMonths", "Months", 5, "view-calendar-month", "2"),
            period("ThreeMonths", "Months", 6, "view-calendar-month", "3"),
            period("SixMonths", "Months", 7, "view-calendar-month", "6"),
            period("TwelveMonths", "Months", 8, "view-calendar-month", "12"), sep("AdvToolBarSeparator10"),
            period("Period", "Period", 9, "view-calendar-agenda"), sep("AdvToolBarSeparator12"), gallery}};

    return {function, task, matchBuyers, matchProperty, periods};
}

QList<NavPanelDecl> navigationPanels()
{
    using ui::ToolItem;
    using ui::ToolSection;
    auto fixed = [](ToolSection section) {
        section.kind = ToolSection::Fixed;
        return section;
    };
    const ToolItem enquiry {QStringLiteral("Enquiry from"), QStringLiteral("mail-unread")};
    const ToolItem disabled1 {QStringLiteral("---- Unconditional ---------"), {}, false};
    const ToolItem disabled2 {QStringLiteral("---- Conditional ---------------"), {}, false};
    return {
        {QStringLiteral("Tasks"), QStringLiteral("view-calendar-tasks"), QStringLiteral("AdvToolPanel7"),
            QStringLiteral("AdvToolPanel7ItemClick"), {ToolSection {QStringLiteral("Tasks for .."), {}}}},
        {QStringLiteral("Load data"), QStringLiteral("document-import"), QStringLiteral("AdvToolPanel10"),
            QStringLiteral("AdvToolPanel10ItemClick"),
            {ToolSection {QStringLiteral("QORVA"),
                 {"Listing", "Sales", "Valuer Generals sales", "Total ownership", "Telephone numbers",
                     "Import QORVA vgo file", "Create an entire database"}},
                ToolSection {QStringLiteral("KVX"), {"Listings and sales", "Total ownership"}}}},
        {QStringLiteral("Management"), QStringLiteral("office-chart-bar"), QStringLiteral("AdvToolPanel8"),
            QStringLiteral("AdvToolPanel8ItemClick"),
            {ToolSection {QStringLiteral("Market analysis"),
                 {"Sale and listing trends", "Compare agencies", "Calculate the sale cycle", "Compare streets"}},
                ToolSection {QStringLiteral("Company preformance"),
                    {"Income & Expenses", "Business sources", "Market share", "Representative performance"}},
                ToolSection {QStringLiteral("Contracts"),
                    {"Commission all sales", disabled1, "Commission all sales", "Commission settled sales",
                        "Commission unsettled sales", "Commission sales register", "List settled sales",
                        "List pending settlements", "List pending /settled sales", disabled2,
                        "Commission unsettled sales", "Commission sales register", "List pending settlements",
                        "Contract event map", "Finance due report",
                        ToolItem {QStringLiteral("View contract"), {}, false}}},
                ToolSection {QStringLiteral("Rentals"), {"Our rentals", "Tenancies due to expire"}}}},
        {QStringLiteral("Sales"), QStringLiteral("format-currency"), QStringLiteral("AdvToolPanel6"),
            QStringLiteral("AdvToolPanel6ItemClick"),
            {ToolSection {QStringLiteral("Find"),
                 {"All sales past 3 months", "Address", "Commercial leases", enquiry, "Our sales", "Street", "Suburb"}},
                fixed(ToolSection {QStringLiteral("Activity"), {"Activity register"}}),
                ToolSection {QStringLiteral("Contract"), {"View contract"}},
                ToolSection {QStringLiteral("Wizard"), {"Sales wizard", "Settlement wizard"}},
                ToolSection {QStringLiteral("My search"), {"Create search", "Repeat search"}},
                ToolSection {QStringLiteral("Sold by .."), {}}}},
        {QStringLiteral("Listings"), QStringLiteral("view-list-details"), QStringLiteral("AdvToolPanel3"),
            QStringLiteral("AdvToolPanel3ItemClick"),
            {ToolSection {QStringLiteral("Find"),
                 {"All listings", "Address", "Auctions", "Commercial for lease", enquiry, "Expired or expiring",
                     "Our Home opens", "Our listings", "Our listings inc Withdrawn", "Street", "Suburb"}},
                ToolSection {QStringLiteral("Match with .."), {"Buyers", "Commercial tenants"}},
                ToolSection {QStringLiteral("Activity"), {"Activity register"}},
                ToolSection {QStringLiteral("My search"), {"Create search", "Repeat search"}},
                ToolSection {QStringLiteral("Wizard"), {"Sales wizard"}},
                ToolSection {QStringLiteral("Listed by .."), {}}}},
        {QStringLiteral("Appraisals"), QStringLiteral("view-statistics"), QStringLiteral("AdvToolPanel5"),
            QStringLiteral("AdvToolPanel5ItemClick"),
            {ToolSection {QStringLiteral("Find"),
                 {"All appraisals", "Address", "Appraised not listed", enquiry, "Street", "Suburb"}},
                ToolSection {QStringLiteral("Match with .."), {"All buyers"}},
                ToolSection {QStringLiteral("Wizard"), {"Listing wizard"}},
                ToolSection {QStringLiteral("Appraised by .."), {}}}},
        {QStringLiteral("Properties"), QStringLiteral("go-home"), QStringLiteral("AdvToolPanel1"),
            QStringLiteral("AdvToolPanel1ItemClick"),
            {ToolSection {QStringLiteral("Find"),
                 {"Action plan", "Address", "Category(s)", "LandID", "Listing number", "Lot number", "Owners name",
                     "Phone number", "Street", "Suburb(s)", "Title (Vol/Folio)", "Type(s)"}},
                fixed(ToolSection {QStringLiteral("Activity"), {"Activity register"}}),
                ToolSection {QStringLiteral("My search"), {"Create Search", "Repeat search"}},
                ToolSection {QStringLiteral("Wizards"), {"Appraisal", "Listing", "Sale", "Settlement"}}}},
        {QStringLiteral("Owners"), QStringLiteral("user-properties"), QStringLiteral("AdvToolPanel2"),
            QStringLiteral("AdvToolPanel2ItemClick"),
            {ToolSection {QStringLiteral("Find"),
                 {"Absentee owners", "Action Plan", "Category(s)", "Email address", "Our owners", "Phone number",
                     "Surname"}},
                ToolSection {QStringLiteral("Responsibility of"), {}}}},
        {QStringLiteral("Buyers"), QStringLiteral("system-users"), QStringLiteral("AdvToolPanel9"),
            QStringLiteral("AdvToolPanel9ItemClick"),
            {ToolSection {QStringLiteral("Find"),
                 {"All buyers", "Action plan", "Budget", "Category(s)", "Email address", "First contact",
                     "Have enquired about", "Last contact", "Next contact", "Phone number", "Preferred suburb(s)",
                     "Preferred style(s)", "Preferred type(s)", "Preferred land use(s)", "Surname"}},
                ToolSection {QStringLiteral("Match with .."), {"Appraisals", "Commercial leases", "Listings"}},
                ToolSection {QStringLiteral("Buyers of .."), {}}}},
        {QStringLiteral("Contacts"), QStringLiteral("view-pim-contacts"), QStringLiteral("AdvToolPanel4"),
            QStringLiteral("AdvToolPanel4ItemClick"),
            {ToolSection {QStringLiteral("Find"),
                 {"All contacts", "Action plan", "Category(s)", "Email address", "First contact", "Last contact",
                     "Next contact", "Phone number", "Surname"}},
                ToolSection {QStringLiteral("Contacts of .."), {}}}},
        {QStringLiteral("Hot property"), QStringLiteral("starred-symbolic"), QStringLiteral("AdvToolPanel11"),
            QStringLiteral("AdvToolPanel11ItemClick"),
            {fixed(ToolSection {QStringLiteral("Hot prospects"),
                {"My next listing", "Ready to sell again", "My next listing in ..", "Ready to sell again in ..",
                    ToolItem {QStringLiteral("Sale by owner"), QStringLiteral("emblem-important")},
                    ToolItem {QStringLiteral("Sale by owner in .."), QStringLiteral("emblem-important")}}})}},
    };
}

QList<StandardLetter> standardLetters()
{
    return {
        {0, QStringLiteral("Buyer alert report"), QStringLiteral("/reports/Buyer alerts.pub")},
        {1, QStringLiteral("Buyer fact sheet"), QStringLiteral("/reports/Buyer fact sheet.pub")},
        {2, QStringLiteral("Apprasial wizard letter 1"), QStringLiteral("/letters/app1.doc")},
        {3, QStringLiteral("Apprasial wizard letter 2"), QStringLiteral("/letters/app2.doc")},
        {4, QStringLiteral("Listing wizard thank you letter"), QStringLiteral("/letters/thanks.doc")},
        {5, QStringLiteral("Listing wizard Tell 20 letter"), QStringLiteral("/letters/tell20.doc")},
        {6, QStringLiteral("Listing wizard Target letter"), QStringLiteral("/letters/target.doc")},
        {7, QStringLiteral("Sales wizard letter to seller"), QStringLiteral("/letters/acceptance vendor.doc")},
        {8, QStringLiteral("Sales wizard letter to purchaser"), QStringLiteral("/letters/acceptance purchaser.doc")},
        {9, QStringLiteral("Sales wizard letter to seller's solicitor"),
            QStringLiteral("/letters/instruct vendor settlement agent.doc")},
        {10, QStringLiteral("Sales wizard letter to purchaser's solicitor"),
            QStringLiteral("/letters/instruct purchaser settlement agent.doc")},
        {12, QStringLiteral("Sales wizard conjunting listing agent letter"),
            QStringLiteral("/letters/Conjuncting listing agent agreement.doc")},
        {13, QStringLiteral("Sales wizard conjunting selling agent letter"),
            QStringLiteral("/letters/Conjuncting selling agent agreement.doc")},
        {11, QStringLiteral("Sales wizard sales advice statement"), QStringLiteral("/letters/sales advice.doc")},
        {14, QStringLiteral("Settlement wizard letter to seller after settlement"),
            QStringLiteral("/letters/settled vendor.doc")},
        {15, QStringLiteral("Settlement wizard letter to purchaser (new owner) after settlement"),
            QStringLiteral("/letters/settled purchaser.doc")},
    };
}

} // namespace q::mainwindow
