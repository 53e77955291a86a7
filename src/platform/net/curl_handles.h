#pragma once
// The libcurl handles of one transfer, for the transfers of this layer and the mail sender: released in the
// order libcurl asks for, also when the caller's work throws meanwhile.
#include <curl/curl.h>

namespace q::net {

// libcurl's global setup, once per program.
void initCurl();

struct CurlHandles {
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    curl_slist* recipients = nullptr; // mail only
    curl_mime* mime = nullptr; // mail only
    bool added = false; // easy was added to multi

    CurlHandles() = default;
    CurlHandles(const CurlHandles&) = delete;
    CurlHandles& operator=(const CurlHandles&) = delete;
    ~CurlHandles()
    {
        if (added)
            curl_multi_remove_handle(multi, easy);
        curl_mime_free(mime);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(recipients);
        curl_slist_free_all(headers);
    }
};

} // namespace q::net
