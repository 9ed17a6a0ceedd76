#pragma once

#include <string>

namespace net {
class URL;
}

namespace ravo {

// "host" or "host:port" of an address, lower case.
std::string hostPortOf(const net::URL& url);

// The signed-in session as the agency's web pages receive it, and only they: cookies and the
// app's page parameters go to the agency's own hosts, never to another site a page links to.

// Whether `address` is the agency's: its host[:port] is one of the configured business, payment,
// booking, main web, web-site, mobile or payment-web hosts, or its host lies under the cookie
// domain.
bool isAgencyAddress(const std::string& address);

// Empties the shared URL cache, makes the shared cookie store the session's and, for an agency
// address, stores in it the session cookies "rvmSource", "appUser" and "domain" for the
// address's host and path (session cookies, each replacing its earlier self).
void setWebSessionCookies(const std::string& address);

// The address (or a bare query of name=value pairs joined by "&") with the values of "userid"
// and "t" masked, for the log.
std::string maskedAddress(const std::string& address);
std::string maskedQuery(const std::string& query);

}  // namespace ravo
