/*
 * Runs the HTTP listeners and carries a request from arrival to reply. start() loads the fixtures,
 * opens the listeners and fills in the addresses that handlers can quote. handle() journals the
 * request, takes the fault due for it, lets serve() find an action or page by role and path, then
 * applies the fault to the finished reply. Actions and pages share one state and run one at a time
 * under its mutex, while fault delays are waited out without that lock. Stopping raises the stop
 * signal first, then stops the listeners.
 */
#include "devserver/DevServer.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "devserver/core/ControlRoutes.h"
#include "devserver/core/Envelope.h"
#include "devserver/core/FaultTable.h"
#include "devserver/core/HttpListener.h"
#include "devserver/core/JsonText.h"
#include "devserver/core/RequestJournal.h"
#include "devserver/core/Router.h"
#include "devserver/core/SelfSignedCertificate.h"
#include "devserver/core/StopSignal.h"
#include "devserver/core/Url.h"
#include "devserver/core/WireTypes.h"

namespace devserver {

namespace {

std::filesystem::path fixturesFolder(const DevServerOptions& options) {
    if (!options.fixturesDir.empty()) return options.fixturesDir;
    // In quotes this is the environment variable; the bare name below is a macro holding the
    // compiled-in folder. An empty variable is passed over.
    if (const char* env = std::getenv("RAVO_DEVSERVER_FIXTURES"); env && *env) return env;
    return RAVO_DEVSERVER_FIXTURES;
}

// With every role on one port, the path tells the role: the role whose routes serve it.
Role roleOfPath(const Router& router, const std::string& path) {
    // Decided by prefix alone, so an unknown path under "/Api/" is a 404 of the business role. Any
    // other path that no role in the loop knows falls to Web.
    if (path.rfind("/Api/", 0) == 0) return Role::Business;
    for (const Role role : {Role::PayHost, Role::WeChat, Role::Images}) {
        if (router.findAction(role, path) || router.findPage(role, path)) return role;
    }
    return Role::Web;
}

const char* generationName(Generation generation) {
    switch (generation) {
        case Generation::Old:
            return "old";
        case Generation::New:
            return "new";
        case Generation::Pay:
            return "pay";
    }
    return "";
}

// The order matters: a replaced body is in place before it is cut. With body "<html>" and
// truncateBodyTo 3 the client gets "<ht"; a limit of 6 or more changes nothing.
void applyFault(HttpResponse& response, const Fault& fault) {
    if (fault.status) response.status = *fault.status;
    if (fault.body) response.body = *fault.body;
    if (fault.truncateBodyTo && *fault.truncateBodyTo < response.body.size()) {
        response.body.resize(*fault.truncateBodyTo);
    }
    if (fault.dropAfterBytes) response.dropAfterBytes = fault.dropAfterBytes;
    response.closeBeforeReply = fault.dropBeforeReply;
    // The duration counts only together with an interval above 0.
    if (fault.dripIntervalSeconds > 0) {
        response.dripIntervalSeconds = fault.dripIntervalSeconds;
        response.dripForSeconds = fault.dripForSeconds;
    }
}

}  // namespace

struct DevServer::Impl {
    struct Listener {
        std::optional<Role> role;  // none: every role on this port
        std::unique_ptr<HttpListener> http;
        // Stays -1 until the listener has started; baseUrl() and hostPort() then give an empty
        // text.
        int port = -1;
        bool tls = false;
    };

    // Declared before state, context and journal, which are initialised from it: members are
    // initialised in declaration order.
    DevServerOptions options;
    State state;
    Context context;
    Router router;
    FaultTable faults;
    RequestJournal journal;
    StopSignal stopSignal;
    // Request handlers keep references to these elements, so the vector must not grow or shrink
    // while a listener runs.
    std::vector<Listener> listeners;
    std::optional<SelfSignedCertificate> certificate;
    std::string error;
    bool running = false;
    // Stays set after a stop, so a restart goes on with the state in memory instead of loading the
    // fixtures again.
    bool loaded = false;
    // Keeps log lines whole when several listener threads finish requests together.
    mutable std::mutex logMutex;

    explicit Impl(DevServerOptions opts)
        : options(std::move(opts)),
          state(options.clock ? options.clock : [] { return std::time(nullptr); }),
          context{state, options.keys, {}, {}},
          journal(options.journalLimit) {
        addAllRoutes(router);
    }

    // A listener without a role matches whichever role is asked for. The result is null before
    // start and after stop, when the list is empty.
    const Listener* listenerOf(Role role) const {
        for (const auto& listener : listeners) {
            if (!listener.role || *listener.role == role) return &listener;
        }
        return nullptr;
    }

    void handle(const Listener& listener, const HttpRequest& request, HttpResponse& response) {
        // Control requests leave before the journal and the fault table are touched, so looking at
        // the server does not change what is recorded or which request a fault hits.
        if (options.controlPath && request.path.rfind(kControlPrefix, 0) == 0) {
            serveControl(request, response, faults, journal);
            return;
        }
        const Role role = listener.role ? *listener.role : roleOfPath(router, request.path);
        RecordedRequest record;
        record.role = role;
        record.method = request.method;
        record.path = request.path;
        record.query = request.query;
        record.headers = request.headers;
        record.body = request.body;
        // The index ties the later describe() and answered() calls to this entry; both ways out
        // below must call answered().
        const std::size_t index = journal.arrived(std::move(record));
        const auto fault = faults.next(request.path);
        // A false result means the server is stopping: the request gets 503 and its action or page
        // never runs.
        if (fault && fault->delaySeconds > 0 && !stopSignal.waitFor(fault->delaySeconds)) {
            response.status = 503;
            journal.answered(index);
            return;
        }
        // A redirected request runs no action here, so it leaves the state unchanged; the followed
        // request does the work.
        if (fault && fault->redirectTo) {
            // 307 keeps the method and body, so the followed request reaches an action whole.
            response.redirect(*fault->redirectTo, 307);
        } else {
            serve(role, request, response, fault, index);
        }
        // Comes after serving, so it can override what the handler or the redirect set. The status
        // logged below is therefore the one after the fault.
        if (fault) applyFault(response, *fault);
        journal.answered(index);
        if (options.logRequests) {
            std::lock_guard lock(logMutex);
            std::fprintf(stderr, "[%s] %s %s -> %d\n", std::string(roleName(role)).c_str(),
                         request.method.c_str(), maskedTarget(request.target).c_str(), response.status);
        }
    }

    void serve(Role role, const HttpRequest& request, HttpResponse& response,
               const std::optional<Fault>& fault, std::size_t index) {
        // Actions are looked up first, so an action wins over a page on the same path.
        if (const Action* action = router.findAction(role, request.path)) {
            serveAction(*action, request, response, fault, index);
        } else if (const PageHandler* page = router.findPage(role, request.path)) {
            std::lock_guard lock(state.mutex);
            PageCall call(request, context);
            try {
                (*page)(call, response);
            } catch (const std::exception& e) {
                // The page may have filled in part of the reply before it threw, so the error
                // starts from a fresh one.
                response = HttpResponse{};
                response.status = 500;
                response.body = std::string("internal error: ") + e.what();
            }
        } else {
            response.status = 404;
            response.body = "Not Found";
        }
    }

    void serveAction(const Action& action, const HttpRequest& request, HttpResponse& response,
                     const std::optional<Fault>& fault, std::size_t index) {
        DecodedRequest decoded = decodeAction(request, action.generation, options.keys);
        // Described before the handler runs, so requests that are then refused show up too.
        // Parameters that are not an object are noted as an empty text.
        journal.describe(index, generationName(action.generation),
                         decoded.params.is_object() ? jsonText(decoded.params) : std::string());
        ActionResult result;
        // Wire types are checked only when decoding found no problem, so the first problem is the
        // one reported.
        if (!decoded.problem) decoded.problem = wrongWireType(request.path, decoded.params);
        if (decoded.problem) {
            result = ActionResult::fail(Failure::BadRequest, *decoded.problem);
        } else {
            // The lock covers the handler only; decoding before it and enciphering the reply after
            // it can overlap with other requests.
            std::lock_guard lock(state.mutex);
            ActionCall call(decoded.params, context);
            try {
                result = action.handler(call);
            } catch (const std::exception&) {
                // Unlike a page, an action that throws still gives a reply in its generation's own
                // form, without the exception's text.
                result = ActionResult::fail(Failure::BadRequest, "请求参数错误");
            }
        }
        // A payload fault changes only the reply: the handler has already run, and its changes to
        // the state stay.
        const std::string body = fault && fault->payload
                                     ? encodeReplacedPayload(action, *fault->payload, options.keys)
                                     : encodeReply(action, result, options.keys, fault);
        if (action.generation == Generation::Pay) {
            response.contentType = "text/plain; charset=UTF-8";
            response.body = body;
        } else {
            response.setJson(body);
        }
    }

    bool openListeners() {
        const bool wantTls = !options.tlsRoles.empty();
        // TLS is chosen per role, which a port shared by all roles cannot express.
        if (wantTls && options.onePort) {
            error = "TLS roles need one port per role";
            return false;
        }
        if (wantTls) {
            // Made anew at each start with TLS, so after a restart the client needs
            // certificatePem() again.
            certificate = SelfSignedCertificate::make();
            if (!certificate) {
                error = "cannot make a TLS certificate";
                return false;
            }
        }
        if (options.onePort) {
            listeners.push_back(Listener{std::nullopt, nullptr});
        } else {
            // The list is filled completely before the loop below takes references to its
            // elements; growing it later could move them.
            for (Role role : kAllRoles) listeners.push_back(Listener{role, nullptr});
        }
        int offset = 0;
        for (auto& listener : listeners) {
            listener.tls = listener.role && options.tlsRoles.count(*listener.role) > 0;
            std::optional<HttpListener::Tls> tls;
            if (listener.tls)
                tls = HttpListener::Tls{certificate->certificatePem, certificate->privateKeyPem};
            listener.http = std::make_unique<HttpListener>(
                [this, &listener](const HttpRequest& request, HttpResponse& response) {
                    handle(listener, request, response);
                },
                stopSignal, tls);
            // A fixed port is counted up per listener: 9000 gives 9000, 9001, 9002 and so on in
            // the order of kAllRoles. With 0 each listener asks the system for a free one.
            listener.port =
                listener.http->start(options.bindAddress, options.port ? options.port + offset : 0);
            ++offset;
            if (listener.port < 0) {
                // The offset has already moved on, hence the -1: if the third listener fails from
                // 9000, offset is 3 and the message names 9002.
                error = "cannot listen on " + options.bindAddress + ":" +
                        (options.port ? std::to_string(options.port + offset - 1) : std::string("any port"));
                return false;
            }
        }
        return true;
    }

    std::string hostPort(Role role) const {
        const Listener* listener = listenerOf(role);
        if (!listener || listener->port < 0) return {};
        return options.bindAddress + ":" + std::to_string(listener->port);
    }

    std::string baseUrl(Role role) const {
        const Listener* listener = listenerOf(role);
        if (!listener || listener->port < 0) return {};
        return (listener->tls ? "https://" : "http://") + hostPort(role);
    }

    // Needs open listeners, because system-chosen ports are known only then.
    void fillAddresses() {
        auto& a = context.addresses;
        a.business = baseUrl(Role::Business);
        a.pay = baseUrl(Role::PayHost);
        a.web = baseUrl(Role::Web);
        a.wechat = baseUrl(Role::WeChat);
        a.images = baseUrl(Role::Images);
        a.webHost = hostPort(Role::Web);
        a.payHost = hostPort(Role::PayHost);
        a.payOverTls = options.tlsRoles.count(Role::PayHost) > 0;
    }

    void stopAll() {
        // Raised first so that requests held by a delay wake up instead of keeping their listener
        // busy.
        stopSignal.raise();
        for (auto& listener : listeners) {
            // Null for listeners not reached when opening failed partway.
            if (listener.http) listener.http->stop();
        }
        // Only after every listener has stopped, since the handlers refer to these elements.
        listeners.clear();
        running = false;
    }
};

DevServer::DevServer(DevServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

DevServer::~DevServer() {
    stop();
}

bool DevServer::start() {
    if (impl_->running) return true;
    impl_->error.clear();
    impl_->context.fixtures = fixturesFolder(impl_->options);
    if (!impl_->loaded && !impl_->state.load(impl_->context.fixtures, impl_->error)) return false;
    impl_->loaded = true;
    // An earlier stop left the signal raised, which would cut every delay short with a 503.
    impl_->stopSignal.reset();
    if (!impl_->openListeners()) {
        // Called directly because stop() does nothing while `running` is false; it closes the
        // listeners that did open.
        impl_->stopAll();
        return false;
    }
    impl_->fillAddresses();
    impl_->running = true;
    return true;
}

void DevServer::stop() {
    if (impl_->running) impl_->stopAll();
}

bool DevServer::running() const {
    return impl_->running;
}

std::string DevServer::error() const {
    return impl_->error;
}

std::string DevServer::baseUrl(Role role) const {
    return impl_->baseUrl(role);
}

std::string DevServer::hostPort(Role role) const {
    return impl_->hostPort(role);
}

int DevServer::port(Role role) const {
    const auto* listener = impl_->listenerOf(role);
    return listener ? listener->port : -1;
}

void DevServer::closeRole(Role role) {
    for (auto& listener : impl_->listeners) {
        // A listener for all roles has no role and so never matches here. The closed one stays in
        // the list, so port() and baseUrl() still give its old address for a client to be refused
        // at.
        if (listener.role == role && listener.http) listener.http->close();
    }
}

std::string DevServer::certificatePem() const {
    return impl_->certificate ? impl_->certificate->certificatePem : std::string();
}

const DesKeys& DevServer::keys() const {
    return impl_->options.keys;
}

void DevServer::inject(const std::string& path, const Fault& fault, int firstRequest, int times) {
    impl_->faults.add(path, fault, firstRequest, times);
}

void DevServer::clearFaults() {
    impl_->faults.clear();
}

std::vector<RecordedRequest> DevServer::requests() const {
    return impl_->journal.all();
}

std::vector<RecordedRequest> DevServer::requestsTo(const std::string& path) const {
    std::vector<RecordedRequest> out;
    for (auto& request : impl_->journal.all()) {
        // The whole path must be equal; a trailing "*" has no special meaning here, unlike in
        // inject().
        if (request.path == path) out.push_back(std::move(request));
    }
    return out;
}

void DevServer::clearRequests() {
    impl_->journal.clear();
}

int DevServer::maxInFlight() const {
    return impl_->journal.maxInFlight();
}

}  // namespace devserver
