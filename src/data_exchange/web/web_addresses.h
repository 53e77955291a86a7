#pragma once
// The addresses of the web pages about a property or the agency: the tax map of the property's land parcel, a
// public map search of its address, its virtual tour, the institute's market analysis (CMA), the agency's home
// page and the program's upgrade download.
//
// The hosts are settings of "config data/services.ini" ([web pages]), each as http://host or https://host; the
// paths and query keys are the services' own. Values enter the query percent-encoded, so that no property's text
// can change what a page is asked for; the map search keeps its "+" and ",+" joiners between them.
#include <QString>

#include <optional>

namespace q::foundation {
class DataRoot;
}

namespace q::data_exchange {

enum class WebSite {
    QorvaWeb, // the institute's web host: tax maps, the market analysis
    QorvaPublicWeb, // its public web host: virtual tours
    MapSearch, // the public map search
    Upgrade, // the program's download host
};

// The hosts of the data root's settings file.
struct WebSites {
    QString qorvaWeb, qorvaPublicWeb, mapSearch, upgrade;

    static WebSites load(const foundation::DataRoot& root);
    QString address(WebSite site) const;
    // Which setting to fill in for a site without an address.
    static QString missingAddress(WebSite site);
};

// A page to show, or why there is none (its site has no address).
struct WebPage {
    QString address;
    QString missing;
};

// The tax map of the land parcel: "/map/map-popup-taxmap-view.cfm?GPIN=" and the parcel's identifier.
QString taxMapAddress(const QString& host, const QString& pinNumber);
// The tax map is shown for a parcel identifier other than empty or "0", to an agency that has an external id.
bool taxMapShown(const QString& pinNumber, const QString& externalId);
// The public map search of an address: the street number without its padding, "+", the street in proper case,
// ",+", the suburb without digits or state, ",+Australia" (12+Brown%20Street,+SCARBOROUGH,+Australia).
QString mapSearchAddress(const QString& host, const QString& number, const QString& street, const QString& suburb);
// The institute's virtual tour of a listing: "/walkthru/virtual.cfm?ln=" and the listing number.
QString virtualTourAddress(const QString& host, const QString& listNo);
// The market analysis: "/mkt/mkt-cma.cfm?", with nothing after the question mark.
QString cmaAddress(const QString& host);
// The agency's home page, stored without its scheme: "http://" and HOMEPAGE as stored.
QString homePageAddress(const QString& homePage);
// The upgrade download, always over https whatever the setting says; empty without a host.
QString upgradeAddress(const QString& host);

// The virtual-tour address a listing gets when its tour field is entered: for a listing with a listing number
// and no tour yet, of an agency in the institute's state, the institute's tour of that number; none otherwise,
// and none while the public web host has no address.
std::optional<QString> defaultTourAddress(
    const QString& listNo, const QString& storedTour, const QString& agencyState, const QString& publicHost);

} // namespace q::data_exchange
