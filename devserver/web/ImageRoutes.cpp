// The image host: "/img/<name>", from the fixture images or from photos uploaded with comments
// and profiles. Sizes in the query are ignored.
#include <fstream>
#include <iterator>

#include "devserver/core/Router.h"

namespace devserver {

namespace {

std::string contentType(const std::string& name) {
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

void image(PageCall& call, HttpResponse& response) {
    const std::string name = call.request.path.substr(5);
    // A plain file name only: nothing outside the image folder can be named.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        response.status = 404;
        return;
    }
    const auto& uploads = call.state().uploads;
    if (const auto found = uploads.find(name); found != uploads.end()) {
        response.contentType = contentType(name);
        response.body = found->second;
        return;
    }
    std::ifstream in(call.context.fixtures / "images" / name, std::ios::binary);
    if (!in) {
        response.status = 404;
        response.body = "Not Found";
        return;
    }
    response.contentType = contentType(name);
    response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void addImageRoutes(Router& router) {
    router.page(Role::Images, "/img/*", image);
}

}  // namespace devserver
