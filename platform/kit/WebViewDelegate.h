#pragma once

#include "net/Error.h"
#include "net/Request.h"

namespace kit {

class WebView;

// What started a navigation. A back or forward step or a reload to a page that came from a
// form post is "form resubmitted".
enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Asked before every navigation; answering no drops it.
    virtual bool shouldStartLoadWithRequest(WebView& webView, const net::Request& request,
                                            WebViewNavigationType navigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& webView) {}
    virtual void webViewDidFinishLoad(WebView& webView) {}
    virtual void didFailLoadWithError(WebView& webView, const net::Error& error) {}
};

}  // namespace kit
