#pragma once

#include <memory>
#include <string>

#include "gfx/Image.h"
#include "kit/ImagePickerControllerDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class ImageView;
class Label;
class TextField;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// The signed-in user's profile: photo, name, sex and birthday, shown from the session's profile
// and, after "编辑", edited and sent together with "完成".
class RVUserInfoVC : public RVBaseVC, public kit::ImagePickerControllerDelegate {
public:
    explicit RVUserInfoVC(std::shared_ptr<RVMyHomeService> service);

    // The interface file "RVUserInfoVC": the photo, name, sex and birthday rows.
    static void registerNib();

    std::shared_ptr<RVMyHomeService> service;
    // 0 viewing, 1 editing.
    int editState = 0;
    // The photo picked during this visit.
    gfx::ImagePtr imagesssss;
    std::weak_ptr<kit::ImageView> imageWithPhoto;
    std::weak_ptr<kit::TextField> txtUserName;
    std::weak_ptr<kit::Label> lblSex;
    std::weak_ptr<kit::Label> lblDate;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void touchesBegan(const kit::TouchSet& touches, const kit::Event& event) override;

    // "编辑" starts editing; "完成" ends it and sends the values shown.
    void onclickOK();
    // The three choosers act only while editing.
    void onclickChoosePhoto();
    void onclickChooseSex();
    void onclickChooseDate();
    void loadUserMessage();
    void requestUserInfo();

    void didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                       const kit::MediaInfo& info) override;
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

private:
    void openPicker(bool camera);
    void endNameEditing();
};

}  // namespace ravo
