/*
 * Lets an object follow a search bar's editing and refuse parts of it. Every method has a default,
 * and the questions default to yes, which is also how the bar acts without a delegate.
 */
#pragma once

#include <string>

#include "gfx/TextStyle.h"

namespace kit {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar& searchBar) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& searchBar) {}
    virtual bool searchBarShouldEndEditing(SearchBar& searchBar) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar& searchBar) {}
    virtual bool shouldChangeTextInRange(SearchBar& searchBar, gfx::Range range,
                                         const std::string& replacement) {
        return true;
    }
    // After the user changed the text (not after `setText`).
    virtual void textDidChange(SearchBar& searchBar, const std::string& searchText) {}
    // The bar keeps editing after this call unless the delegate makes it resign.
    virtual void searchBarSearchButtonClicked(SearchBar& searchBar) {}
    virtual void searchBarCancelButtonClicked(SearchBar& searchBar) {}
};

}  // namespace kit
