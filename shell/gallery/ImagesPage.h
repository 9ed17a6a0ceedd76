#pragma once

#include <string>

#include "shell/gallery/GalleryPage.h"

namespace ravo::shell {

// Bundle pictures, a picture drawn in code shown in three content modes, a round clipped
// picture with a border, a picture loaded from the fixture servers' image host, and the photo
// browser over the host's pictures.
class ImagesPage : public GalleryPage {
public:
    // `imagesAddress`: "http://host:port/img/".
    explicit ImagesPage(std::string imagesAddress) : GalleryPage("图片"), images_(std::move(imagesAddress)) {}

protected:
    void build() override;

private:
    std::string images_;
};

}  // namespace ravo::shell
