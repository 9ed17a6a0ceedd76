// The floor of the cold cruise list: the least a program can do for the cold tour's last picture.
// It fetches the search for 邮轮 from the fixture (the business API's DES envelope) and the
// pictures of the rows on the first screen, lays out and draws that screen at 375 x 667 points,
// scale 2, with Cairo and Pango, and writes the PNG. No kit, no store, no run loop.
//
// Usage: ravo-list-floor API_URL OUT.png

#include <cairo.h>
#include <curl/curl.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "crypto/DesCbc.h"
#include "devserver/core/Envelope.h"

namespace {

// Geometry is in points; only main multiplies by kScale, giving a surface of 750 x 1334 pixels.
constexpr double kWidth = 375, kHeight = 667, kScale = 2;
constexpr double kBarBottom = 64, kRowHeight = 96;
// Repeats the "Count" string sent by search, which also stops at this many rows if the reply holds
// more.
constexpr int kRowsAsked = 15;
constexpr const char* kFamily = "WenQuanYi Micro Hei";

struct Row {
    std::string name, price, savePrice, travellers, startCity, picture;
};

// curl may deliver a body in several pieces, so each is appended. Returning anything but the full
// byte count would make curl abort the transfer.
size_t append(char* data, size_t size, size_t count, void* to) {
    static_cast<std::string*>(to)->append(data, size * count);
    return size * count;
}

// One connection for every request, as a client keeping it alive would.
class Fetcher {
public:
    Fetcher() : curl_(curl_easy_init()) {}
    ~Fetcher() { curl_easy_cleanup(curl_); }
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

    // The body of a 200 reply; empty on any failure.
    std::string fetch(const std::string& url, const std::string* postBody = nullptr) {
        std::string body;
        // Clears the options of the previous request but keeps the open connection. Without it the
        // POST body and headers of the search would carry over into the picture requests.
        curl_easy_reset(curl_);
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, append);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body);
        // Stays null for a GET; curl_slist_free_all accepts that.
        curl_slist* headers = nullptr;
        if (postBody) {
            headers = curl_slist_append(headers, (std::string("Content-Type: ") + devserver::kContentType).c_str());
            headers = curl_slist_append(headers, (std::string("Accept: ") + devserver::kAccept).c_str());
            curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
            // Makes the request a POST. curl keeps the pointer and does not copy the text, so the
            // caller's string has to live until the transfer ends, as does the header list.
            curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, postBody->c_str());
        }
        long status = 0;
        // A 404 still counts as CURLE_OK, hence the separate status check. The status is read only
        // once the transfer has succeeded.
        const bool ok = curl_easy_perform(curl_) == CURLE_OK &&
                        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
        curl_slist_free_all(headers);
        return ok ? body : std::string();
    }

private:
    CURL* curl_;
};

// A missing key and a value of another type both give an empty string, so a price sent as the
// number 3999 comes out empty, not as "3999".
std::string text(const nlohmann::json& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Returns the rows in reply order, at most kRowsAsked of them. Each failure on the way, from
// transport to decryption to an unexpected shape, ends in an empty vector, which main treats as
// failure.
std::vector<Row> search(Fetcher& fetcher, const std::string& api) {
    const nlohmann::json params = {
        {"PhoneType", "41"},     {"PhoneVersion", "10.2"}, {"ClientSource", "0"},   {"StartCity", "上海"},
        {"SearchContent", "邮轮"}, {"Count", "15"},         {"OrderBy", "1"},        {"PriceRangeID", "0"},
        {"QueryType", "0"},      {"TravelClassID", "0"},  {"Days", "0"},           {"DayRangeID", "0"},
        {"StartIndex", "1"},     {"ReqImageSize", {"250*250"}}};
    const std::string key = devserver::DesKeys::kDefaultBusiness;
    // The parameters are dumped to text and encrypted, and the result becomes the one field of the
    // outer JSON. The same key opens the reply's Content.
    const std::string body =
        nlohmann::json{{"Content", crypto::desEncryptText(params.dump(), key)}}.dump();
    // The last argument turns exceptions off: the empty body of a failed fetch parses to a
    // discarded value, which the is_object test below rejects.
    const auto reply = nlohmann::json::parse(
        fetcher.fetch(api + "/Api/MobileProduct520/SearchProductByCondition", &body), nullptr, false);
    if (!reply.is_object() || text(reply, "MC") != "1000") return {};
    const auto plain = crypto::desDecryptText(text(reply, "Content"), key);
    // Text that could not be decrypted becomes a null JSON value and is caught by the same shape
    // test as malformed JSON.
    const auto content = plain ? nlohmann::json::parse(*plain, nullptr, false) : nlohmann::json();
    std::vector<Row> rows;
    // The order matters: indexing a const JSON object with a key it lacks is undefined, so
    // contains has to come first.
    if (!content.is_object() || !content.contains("ProductList") || !content["ProductList"].is_array())
        return rows;
    for (const auto& row : content["ProductList"]) {
        // Entries that are no objects are skipped without counting towards the limit.
        if (!row.is_object() || rows.size() == kRowsAsked) continue;
        // Filled by position, so the order here must match the fields of Row.
        rows.push_back({text(row, "ProductName"), text(row, "Price"), text(row, "SavePrice"),
                        text(row, "GoTravelNum"), text(row, "StartCity"), text(row, "ImgUrl")});
    }
    return rows;
}

// Holds a reference, so the bytes must outlive the decoding; `at` is the read position.
struct PngSource {
    const std::string& bytes;
    std::size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    // cairo wants exactly `length` bytes, so a short remainder is an error. `at` never passes the
    // size, so the subtraction cannot wrap. An empty body fails on the first read.
    if (source->bytes.size() - source->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(source->bytes.data() + source->at, length, data);
    source->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// A decoded picture, or null when the bytes are no PNG.
cairo_surface_t* decode(const std::string& bytes) {
    PngSource source{bytes};
    // cairo reports failure through a surface in an error state, not a null pointer, so that
    // surface has to be destroyed too.
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &source);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

// Takes 0xRRGGBB: 0x3BA5CC gives 59, 165 and 204, or about 0.23, 0.65 and 0.8.
void setColour(cairo_t* cr, unsigned rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Draws `text` in the box, `lines` lines at most with an ellipsis, aligned as asked.
void drawText(PangoLayout* layout, cairo_t* cr, const std::string& text, double x, double y, double width,
              double size, unsigned rgb, PangoAlignment alignment = PANGO_ALIGN_LEFT, int lines = 1,
              bool bold = false) {
    // One layout serves every text, so each call sets font, width, height, ellipsis and alignment
    // anew; a setting left out would leak from the previous text.
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, kFamily);
    // An absolute size does not depend on the font resolution: 14 means 14 units of the scaled
    // context, here points.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // A negative height is a number of lines, a positive one would be a length in Pango units.
    pango_layout_set_height(layout, -lines);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout, alignment);
    pango_layout_set_text(layout, text.c_str(), -1);
    setColour(cr, rgb);
    // The point is the layout's top left corner, not the baseline.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

void drawPicture(cairo_t* cr, cairo_surface_t* picture, double x, double y, double w, double h) {
    // The clip and the picture's transform last until the restore; otherwise the rest of the row
    // would be clipped to the picture.
    cairo_save(cr);
    cairo_new_sub_path(cr);
    constexpr double r = 4;
    // The arcs run from the top right corner clockwise, and cairo joins them with the straight
    // sides.
    cairo_arc(cr, x + w - r, y + r, r, -G_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, G_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, G_PI / 2, G_PI);
    cairo_arc(cr, x + r, y + r, r, G_PI, 3 * G_PI / 2);
    cairo_close_path(cr);
    cairo_clip(cr);
    if (picture) {
        // Aspect fill, centred.
        const double pw = cairo_image_surface_get_width(picture), ph = cairo_image_surface_get_height(picture);
        // The larger ratio covers the box. A 250 x 250 picture in 100 x 76 gets max(0.4, 0.304) =
        // 0.4, becomes 100 x 100 and loses 12 points at top and bottom.
        const double scale = std::max(w / pw, h / ph);
        // Translated before scaling, so the offset is in points.
        cairo_translate(cr, x + (w - pw * scale) / 2, y + (h - ph * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
    } else {
        setColour(cr, 0xEEEEEE);
    }
    cairo_paint(cr);
    cairo_restore(cr);
}

// Paints back to front: background, picture, texts, badge, separator. `top` is the row's upper
// edge, and a null picture leaves a grey box.
void drawRow(PangoLayout* layout, cairo_t* cr, const Row& row, cairo_surface_t* picture, double top) {
    setColour(cr, 0xFFFFFF);
    cairo_rectangle(cr, 0, top, kWidth, kRowHeight);
    cairo_fill(cr);
    drawPicture(cr, picture, 10, top + 10, 100, 76);
    drawText(layout, cr, row.name, 120, top + 6, kWidth - 130, 14, 0x333333, PANGO_ALIGN_LEFT, 2);
    if (!row.savePrice.empty())
        drawText(layout, cr, row.savePrice, 120, top + 50, 60, 11, 0xFF6600, PANGO_ALIGN_CENTER);
    setColour(cr, 0x3BA5CC);
    cairo_rectangle(cr, 120, top + 72, 44, 17);
    cairo_fill(cr);
    drawText(layout, cr, "邮轮", 120, top + 73, 44, 11, 0xFFFFFF, PANGO_ALIGN_CENTER);
    drawText(layout, cr, row.startCity + "出发", 170, top + 73, 80, 11, 0x999999);
    drawText(layout, cr, row.travellers, kWidth - 110, top + 50, 100, 11, 0x999999, PANGO_ALIGN_RIGHT);
    drawText(layout, cr, "￥" + row.price + "起", kWidth - 110, top + 68, 100, 18, 0xFF6600, PANGO_ALIGN_RIGHT);
    setColour(cr, 0xDDDDDD);
    // Half a point is one pixel at scale 2. The line lies inside the row, so the next row's white
    // background does not cover it.
    cairo_rectangle(cr, 0, top + kRowHeight - 0.5, kWidth, 0.5);
    cairo_fill(cr);
}

}  // namespace

// Exits with 0 when the PNG is written, 1 on failure and 2 on wrong usage.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ravo-list-floor API_URL OUT.png\n");
        return 2;
    }
    const std::string api = argv[1];
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int status = 1;
    {
        // The inner block destroys the fetcher, and with it the curl handle, before
        // curl_global_cleanup runs.
        Fetcher fetcher;
        const std::vector<Row> rows = search(fetcher, api);
        // (667 - 64) / 96 is 6.28, cut to 6, plus one for the row partly in view: 7 rows, the last
        // starting at 640.
        const auto visible = std::min<std::size_t>(
            rows.size(), static_cast<std::size_t>((kHeight - kBarBottom) / kRowHeight) + 1);
        std::vector<std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>> pictures;
        // Starts false without rows, since the loop below would then never run to clear it.
        bool complete = !rows.empty();
        for (std::size_t i = 0; i < visible; ++i) {
            pictures.emplace_back(decode(fetcher.fetch(rows[i].picture)), cairo_surface_destroy);
            if (!pictures.back()) std::fprintf(stderr, "ravo-list-floor: no picture at %s\n", rows[i].picture.c_str());
            // A missing picture does not end the loop, so each one is reported.
            complete = complete && pictures.back();
        }

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth * kScale),
                                                              static_cast<int>(kHeight * kScale));
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, kScale, kScale);
        setColour(cr, 0xF0F0F0);
        cairo_paint(cr);
        // Created after the scale is set, so text is laid out for the scaled context.
        PangoLayout* layout = pango_cairo_create_layout(cr);
        for (std::size_t i = 0; i < visible; ++i)
            drawRow(layout, cr, rows[i], pictures[i].get(), kBarBottom + kRowHeight * static_cast<double>(i));
        // The bar over the rows: status line, title and the hairline under them.
        setColour(cr, 0xF7F7F7);
        cairo_rectangle(cr, 0, 0, kWidth, kBarBottom);
        cairo_fill(cr);
        drawText(layout, cr, "9:41", 0, 3, kWidth, 12, 0x000000, PANGO_ALIGN_CENTER, 1, true);
        drawText(layout, cr, "邮轮", 0, 31, kWidth, 17, 0x000000, PANGO_ALIGN_CENTER, 1, true);
        setColour(cr, 0xB2B2B2);
        cairo_rectangle(cr, 0, kBarBottom - 0.5, kWidth, 0.5);
        cairo_fill(cr);
        g_object_unref(layout);
        // Drawing ends here; the surface lives on for the PNG.
        cairo_destroy(cr);
        // A list without its rows or pictures is a failure, not a floor.
        if (complete && cairo_surface_write_to_png(surface, argv[2]) == CAIRO_STATUS_SUCCESS) status = 0;
        cairo_surface_destroy(surface);
        if (rows.empty()) std::fprintf(stderr, "ravo-list-floor: no rows from %s\n", api.c_str());
    }
    curl_global_cleanup();
    return status;
}
