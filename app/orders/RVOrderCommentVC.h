#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "gfx/TextStyle.h"
#include "kit/AlertViewDelegate.h"
#include "kit/MultiPhotoPickerControllerDelegate.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TextViewDelegate.h"
#include "orders/CheckReviewPhoto.h"
#include "orders/OrderScreen.h"

namespace kit {
class Button;
class MediaInfo;
class PlaceholderTextView;
class TableView;
class TextView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// The comment form of a travelled order (the service's `order`): five star scores, the comment
// text, one to five photos with descriptions, and "提交", which checks the form, sends the
// comment with square JPEG pictures and opens the comment as the server stored it.
class RVOrderCommentVC : public OrderScreen,
                         public kit::TableViewDataSource,
                         public kit::TableViewDelegate,
                         public kit::TextViewDelegate,
                         public kit::AlertViewDelegate,
                         public kit::MultiPhotoPickerControllerDelegate,
                         public CheckReviewPhotoDelegate {
public:
    struct SatisRow {
        std::string Subject;
        long SatisValue = 0;
    };
    static constexpr std::size_t kMaxPhotos = 5;
    static constexpr std::size_t kCommentBytes = 200;
    static constexpr std::size_t kDescriptionBytes = 50;

    explicit RVOrderCommentVC(std::shared_ptr<RVMyHomeService> service);

    std::shared_ptr<RVMyHomeService> service;
    std::shared_ptr<kit::TableView> reviewTableView;
    std::shared_ptr<kit::PlaceholderTextView> inputTextView;
    std::vector<SatisRow> satisArray;
    // The picked photo records (the photo, and "Description" once its text has been edited).
    std::vector<std::shared_ptr<kit::MediaInfo>> picimagesArray;
    double mProductHeight = 0;
    // The comment is on its way; "提交" waits for its answer.
    bool isSubmitting = false;

    void doSatis(kit::Button& star);
    void CalculaSatis();
    void submit();
    // The comment is stored: its page opens.
    void commented();
    void topPickImages();
    void itemButtonClick(kit::Button& thumbnail);
    // Asks before leaving: "立即返回" pops the form, "继续编辑" stays.
    void bsBackBarClicked() override;
    void backReviewList();
    // The square of the photo's centre, as a JPEG in base64 (the picture's "PictureStream").
    static std::string pictureStream(const gfx::ImagePtr& photo);
    static gfx::ImagePtr CropImage(const gfx::ImagePtr& image, const kit::Rect& rect);

    void viewDidLoad() override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override { return 5; }
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    bool shouldChangeTextInRange(kit::TextView& textView, gfx::Range range,
                                 const std::string& replacement) override;
    void textViewDidChange(kit::TextView& textView) override;
    void textViewDidEndEditing(kit::TextView& textView) override;
    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    void didFinishPickingMediaWithInfo(kit::MultiPhotoPickerController& picker,
                                       const std::vector<kit::MediaInfo>& info) override;
    void imagePickerControllerDidCancel(kit::MultiPhotoPickerController& picker) override;
    std::string descriptionForNumberOfPhotos(kit::MultiPhotoPickerController& picker,
                                             std::size_t numberOfPhotos) override;
    void deleteReviewPhotoAtIndex(long index) override;

private:
    std::shared_ptr<kit::TableViewCell> infoCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> photoCell(kit::TableView& table, int row);
    std::shared_ptr<kit::TableViewCell> addPhotoCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> satisCell(kit::TableView& table, int row);
    std::shared_ptr<kit::TableViewCell> shareCell(kit::TableView& table);
    // The text limit of a text view in bytes; none for a view without one.
    std::optional<std::size_t> limitOf(const kit::TextView& textView) const;
    // The row of the table cell holding `view`; none when it is in no row.
    std::optional<int> rowOf(const kit::View& view) const;
    // The first check the form fails, as its alert's title; none when it may be sent.
    std::optional<std::string> failedCheck() const;
    void reload();
};

}  // namespace ravo
