#include "shell/ShellSession.h"

#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "crypto/Random.h"
#include "devserver/DevServer.h"
#include "foundation/Settings.h"
#include "kit/AddressBook.h"
#include "kit/Application.h"
#include "net/TransportSettings.h"
#include "shell/DemoContacts.h"
#include "shell/PhotoFolder.h"
#include "shell/ShellStandIns.h"
#include "shell/gallery/GalleryAppDelegate.h"
#include "startup/AppDelegate.h"
#include "startup/AppMain.h"
#include "sys/AppDirectories.h"
#include "sys/Clock.h"
#include "sys/Device.h"
#include "sys/Keychain.h"
#include "sys/Reachability.h"
#include "sys/RunLoop.h"

namespace ravo::shell {

namespace {

// Facts that would otherwise differ between machines and runs, fixed for headless runs.
constexpr const char* kTourTimeZone = "Asia/Shanghai";
constexpr const char* kTourVendorIdentifier = "5A1D7E2C-0B3F-4C8A-9E61-7D2F4B8C1A05";
constexpr sys::HardwareAddress kTourHardwareAddress = {0x02, 0x52, 0x41, 0x56, 0x4F, 0x01};
// The app's random draws (gift-card grid positions, page parameters, payment nonces) repeat.
constexpr std::uint64_t kTourRandomSeed = 2015;

}  // namespace

ShellSession::ShellSession(ShellOptions options) : options_(std::move(options)) {}

// Teardown starts with the application and ends with the disk: the delegate is released before the
// servers stop, and the home is removed last, when neither is left to use it.
ShellSession::~ShellSession() {
    kit::Application::shared().reset();
    kit::AddressBook::reset();
    if (options_.headless) crypto::Random::shared().seed(std::nullopt);
    // Replaces the transport settings from trustCertificate, whose caFile lies in a home that may
    // be removed below.
    net::TransportSettings::install({});
    sys::RunLoop::main().reset();
    delegate_.reset();
    if (server_) server_->stop();
    // The flag is set only where setUpHome made the directory itself, so a home named by the user
    // is not deleted.
    if (temporaryHome_) {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
}

double ShellSession::scale() const {
    if (options_.scale) return *options_.scale;
    return options_.headless ? sys::Device::facts().scale : 1.0;
}

double ShellSession::headlessClockStart(const ShellOptions& options) {
    // The fixed moment is whatever a default-constructed ManualClock starts at; the temporary
    // clock is read once and dropped.
    return options.apiUrl ? sys::SystemClock().now() : sys::ManualClock().now();
}

bool ShellSession::start() {
    // The thread that calls start becomes the run loop's main thread, so start belongs on the
    // thread that will go on to run the app.
    sys::RunLoop::main().adoptCurrentThread();
    if (options_.headless) {
        // The clock is kept as a member because setUpServers later hands the same object to the
        // embedded servers.
        manualClock_ = std::make_shared<sys::ManualClock>(headlessClockStart(options_));
        sys::Clock::install(manualClock_);
    } else {
        sys::Clock::install(std::make_shared<sys::SystemClock>());
    }
    sys::DeviceFacts facts;
    facts.screenWidth = options_.screenWidth;
    facts.screenHeight = options_.screenHeight;
    facts.systemVersion = options_.systemVersion;
    if (options_.headless) {
        facts.timeZone = kTourTimeZone;
        facts.vendorIdentifier = kTourVendorIdentifier;
        facts.hardwareAddress = kTourHardwareAddress;
        // Seeded before the app launches, so that its first draws already repeat.
        crypto::Random::shared().seed(kTourRandomSeed);
    }
    sys::Device::setFacts(facts);
    // The order matters: setUpServers writes the certificate into home_, which setUpHome chooses
    // and creates. A failed home stops here, before a server is started.
    if (!setUpHome() || !setUpServers()) return false;
    installShellStandIns(options_.headless);
    if (options_.photosDir) fillPhotoLibrary(*options_.photosDir);
    kit::AddressBook::setPeople(demoContacts());
    if (options_.gallery) {
        delegate_ = GalleryAppDelegate::launch(addresses_);
    } else {
        delegate_ = startApplication();
    }
    // Lets the work queued during launch run before the caller gets control back.
    sys::RunLoop::main().runUntilIdle();
    return true;
}

// Picks the home in this order: the --home option, a new temporary directory for a headless run
// without RAVO_HOME, else what AppDirectories names. An empty RAVO_HOME counts as unset.
bool ShellSession::setUpHome() {
    const char* explicitHome = std::getenv("RAVO_HOME");
    if (options_.home) {
        home_ = *options_.home;
    } else if (options_.headless && !(explicitHome && *explicitHome)) {
        // A fresh home for every headless run, so a tour starts from a first launch.
        std::string pattern = (std::filesystem::temp_directory_path() / "ravo-home-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so afterwards pattern holds the name of
        // the directory it created.
        if (!::mkdtemp(pattern.data())) {
            error_ = "cannot make a temporary app home in " + std::filesystem::temp_directory_path().string();
            return false;
        }
        home_ = pattern;
        temporaryHome_ = true;
        // Nothing of a throw-away home may outlive it, keychain items included.
        sys::Keychain::setBackend(sys::KeychainBackend::Files);
    } else {
        // The home the environment or the system names may not exist yet.
        home_ = sys::AppDirectories::home();
    }
    std::error_code ec;
    // A directory that already exists is no error here, so the same call serves all three choices.
    std::filesystem::create_directories(home_, ec);
    if (ec) {
        error_ = "cannot use the app home " + home_.string() + ": " + ec.message();
        return false;
    }
    // An empty answer means the home is ours. Otherwise the text continues the sentence begun in
    // error_, and setHome is not reached, so a home that could not be claimed does not become the
    // current one.
    if (const std::string problem = sys::AppDirectories::claim(home_); !problem.empty()) {
        error_ = "The app home " + home_.string() + " " + problem;
        if (problem.starts_with("is in use")) error_ += " (is the app already running with this home?)";
        error_ += "; ending";
        return false;
    }
    sys::AppDirectories::setHome(home_);
    return true;
}

bool ShellSession::trustCertificate(const std::string& pem) {
    const auto file = home_ / "fixture-ca.pem";
    // The unnamed stream is closed at the end of this statement, so the text is written out before
    // the path is passed on.
    std::ofstream(file) << pem;
    if (!std::filesystem::exists(file)) {
        error_ = "cannot write the fixture servers' certificate to " + file.string();
        return false;
    }
    // Starts from a copy of the current settings so that only caFile changes.
    net::TransportSettings transport = net::TransportSettings::current();
    transport.caFile = file.string();
    net::TransportSettings::install(transport);
    return true;
}

// RAVO_API_BASE can point the app away from the embedded server even while that server runs.
// Comparing the installed base with addresses_ detects this, and the injector then gets a null
// server. The session keeps ownership of the server it passes.
FaultInjector ShellSession::faultInjector() const {
    const std::string apiBase = Settings::current().businessApiBase;
    const bool embedded = server_ && apiBase == addresses_.businessApiBase;
    return FaultInjector(embedded ? server_.get() : nullptr, apiBase);
}

bool ShellSession::setUpServers() {
    std::optional<ServerAddresses> addresses;
    if (options_.apiUrl) {
        addresses = ServerAddresses::atBaseUrl(*options_.apiUrl);
        if (!addresses) {
            error_ = "--api takes an http or https address such as http://127.0.0.1:8080, not \"" +
                     *options_.apiUrl + "\"";
            return false;
        }
    } else {
        devserver::DevServerOptions serverOptions;
        // The clock exists only in headless runs; in a window the servers keep their default. The
        // lambda captures the shared pointer by value, so the clock lives as long as the servers
        // may ask it.
        if (manualClock_) {
            // The servers' "today" follows the tour's clock, so dates agree with the client's.
            serverOptions.clock = [clock = manualClock_] { return static_cast<std::time_t>(clock->now()); };
        }
        // The payment host and the WeChat open API speak HTTPS, as the real ones do.
        serverOptions.tlsRoles = {devserver::Role::PayHost, devserver::Role::WeChat};
        // Stored in the member before it is started, so the destructor also stops a server whose
        // start failed.
        server_ = std::make_unique<devserver::DevServer>(serverOptions);
        if (!server_->start()) {
            error_ = "the fixture servers did not start: " + server_->error();
            return false;
        }
        // Has to follow a successful start and precede the launch, so the app's first HTTPS
        // request already uses this certificate.
        if (!trustCertificate(server_->certificatePem())) return false;
        addresses = ServerAddresses::of(*server_);
        // They answer on loopback whatever the machine's routes say.
        sys::Reachability::setOverride(true);
    }
    // The environment is read first and the addresses are laid over it. The result is installed
    // only once complete, and start launches the app after that, so the app sees the final hosts.
    Settings settings = Settings::fromEnvironment();
    addresses->applyTo(settings);
    Settings::install(settings);
    // Keeps the addresses as the servers gave them, without the environment's overrides;
    // faultInjector depends on that difference.
    addresses_ = *addresses;
    return true;
}

}  // namespace ravo::shell
