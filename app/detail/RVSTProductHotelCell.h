#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "detail/RVSTProductBaseCell.h"
#include "kit/IndexPath.h"
#include "model/RVHotelModel.h"

namespace kit {
class Button;
class Label;
class ScrollView;
class TapGestureRecognizer;
class TextView;
}  // namespace kit

namespace ravo {

// Told by a hotel cell that its synopsis was opened or closed (the hotel's `isOpen` flipped).
class RVSTProductHotelCellDelegate {
public:
    virtual ~RVSTProductHotelCellDelegate() = default;
    virtual void RVSTProductHotelOnClickOpen(const kit::IndexPath& indexPath) = 0;
};

// One hotel of the package tab: "酒店A", "酒店B", … (hidden for a single hotel, which moves
// everything 28 points up), the name, star or type text, room, breakfast and address, a strip
// of photos that opens the photo browser, and the synopsis behind "查看更多" / "收起更多".
// A prototype of the free-tour table, "stProductHotleCell".
class RVSTProductHotelCell : public RVSTProductBaseCell {
public:
    using RVSTProductBaseCell::RVSTProductBaseCell;

    static constexpr const char* kReuseIdentifier = "stProductHotleCell";
    static std::shared_ptr<RVSTProductHotelCell> prototype();

    void setDataWithHotelModel(const std::shared_ptr<RVHotelModel>& model, std::uint64_t row,
                               std::uint64_t count, const kit::IndexPath& indexPath);
    void onclickOpen();
    void touchDRImage(const kit::TapGestureRecognizer& recognizer);
    // Moves a view 28 points up.
    static void updateFrame(kit::View& view);
    void drawRect(const kit::Rect& rect) override;

    // The text for a star value: empty for 0 and above 9, the two named kinds for 8 and 9,
    // "<value>星级" otherwise.
    static std::string starText(const JsonValue& star);
    // The row height for a hotel, measured with this cell's address label and synopsis.
    double heightForHotel(const RVHotelModel& model, std::uint64_t count);

    std::weak_ptr<kit::Label> lblHoelNum;
    std::weak_ptr<kit::Label> lblHname;
    std::weak_ptr<kit::View> viewHotelInfo;
    std::weak_ptr<kit::Label> lblStar;
    std::weak_ptr<kit::Label> lblType;
    std::weak_ptr<kit::Label> lblBreakfast;
    std::weak_ptr<kit::Label> lblAddress;
    std::weak_ptr<kit::ScrollView> myScrollView;
    std::weak_ptr<kit::Label> lblJieShao;
    std::weak_ptr<kit::TextView> txtContent;
    std::weak_ptr<kit::Button> btnOpen;

    std::shared_ptr<RVHotelModel> hotelModel;
    std::uint64_t hotelCount = 0;
    kit::IndexPath _indexPath;
    std::weak_ptr<RVSTProductHotelCellDelegate> delegate;

private:
    // The address label at the width it is measured at, fitted; its height.
    double fitAddress(const RVHotelModel& model);
    // The synopsis at its width, fitted; its height.
    double fitSynopsis(const RVHotelModel& model);
};

}  // namespace ravo
