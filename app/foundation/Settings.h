#pragma once

#include <string>

namespace ravo {

// Deployment values of the app: the agency's hosts by role, the three key texts of the body
// cipher, keychain identifiers, the payment SDK identifiers, the hotline and the App Store
// address. Defaults are the system's own values; each can be overridden from the environment
// (the RAVO_* name beside it) and replaced as a whole by tests and the shell. Nothing here is
// ever written to a log. Read and changed on the main thread.
struct Settings {
    // Business API base address, plain HTTP, without a trailing "/" (RAVO_API_BASE).
    std::string businessApiBase = "http://api.ravo.example";
    // Payment host as "host[:port]"; the scheme is chosen per request (RAVO_PAY_HOST).
    std::string payHost = "pay.ravo.example";
    // Booking web host as "host[:port]" (RAVO_BOOKING_WEB_HOST) and the base address of its
    // pages, "scheme://host/" (RAVO_BOOKING_WEB_BASE).
    std::string bookingWebHost = "touch.ravo.example";
    std::string bookingWebBase = "http://touch.ravo.example/";
    // Main web host (RAVO_MAIN_WEB_HOST) and its base address "scheme://host/" (RAVO_MAIN_WEB_BASE).
    std::string mainWebHost = "www.ravo.example";
    std::string mainWebBase = "http://www.ravo.example/";
    // Web-site host (RAVO_WEB_SITE_HOST), mobile web host (RAVO_MOBILE_WEB_HOST), payment web
    // host (RAVO_PAY_WEB_HOST) and tour-share host (RAVO_TOUR_SHARE_HOST), each "host[:port]".
    std::string webSiteHost = "www.ravo.example";
    std::string mobileWebHost = "m.ravo.example";
    std::string payWebHost = "payweb.ravo.example";
    std::string tourShareHost = "tour.ravo.example";
    // WeChat open API base address, HTTPS, without a trailing "/" (RAVO_WECHAT_API_BASE).
    std::string weChatApiBase = "https://api.weixin.qq.com";
    // Whether the payment host is reached over HTTPS where the app itself chooses ("1", the
    // special-sale payments; the agency's pages say so for theirs), as "IsSSL" (RAVO_PAY_HOST_SSL).
    std::string payHostSsl = "1";
    // Value of the web pages' "domain" cookie: "." and the agency's registrable domain
    // (RAVO_COOKIE_DOMAIN).
    std::string cookieDomain = ".ravo.example";

    // Key texts of the body cipher, 8 characters each: business bodies and the login password
    // (RAVO_DES_KEY_BUSINESS), payment host and pay token (RAVO_DES_KEY_PAY), user id in page
    // addresses (RAVO_DES_KEY_WEB). The fixture servers read the same variables.
    std::string desKeyBusiness = "RvBiz#15";
    std::string desKeyPay = "RvPay#15";
    std::string desKeyWeb = "RvWeb#15";

    // Keychain services (reverse-domain form; they must never change, or the items are lost):
    // the device id (RAVO_KEYCHAIN_DEVICE_ID) and the stored login's password (RAVO_KEYCHAIN_LOGIN).
    std::string deviceIdKeychainService = "com.ravo.travel.deviceid";
    std::string loginKeychainService = "com.ravo.travel.login";

    // Payment SDK identifiers: the app's scheme handed to the Alipay SDK on a phone and on a
    // tablet, and the UnionPay plugin's mode ("00": production).
    std::string alipayScheme = "Ravo";
    std::string alipaySchemePad = "RavoHD";
    std::string unionPayMode = "00";

    // Customer-service hotline in its dashed display form (RAVO_HOTLINE).
    std::string hotline = "400-000-0000";
    // The agency's page on Sina Weibo, opened in the browser from the about page (RAVO_WEIBO_URL).
    std::string weiboPageUrl = "http://weibo.com/ravotravel";
    // The app's page in the App Store (RAVO_APP_STORE_URL).
    std::string appStoreUrl = "https://apps.ravo.example/app/ravo";

    // Seconds without progress after which a business or payment-host request times out
    // (RAVO_REQUEST_TIMEOUT); tests shorten it to see time-outs without waiting.
    double requestTimeoutSeconds = 10;

    // The settings in force: the defaults with the environment laid over them, until install().
    static const Settings& current();
    static void install(const Settings& settings);
    // Back to the defaults with the environment laid over them.
    static void reset();
    static Settings fromEnvironment();
};

}  // namespace ravo
