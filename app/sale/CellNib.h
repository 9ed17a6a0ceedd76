#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/Nib.h"
#include "kit/TableView.h"

// Cells laid out by an interface file named after their class: the file's builder makes the
// cell; hosts dequeue one by its identifier or load the file and take its first object.
namespace ravo {

template <class Cell>
void registerCellNib(const std::string& name, std::function<std::shared_ptr<Cell>()> build) {
    kit::Nib::registerNib(name, [build = std::move(build)](const std::shared_ptr<kit::Object>&) {
        return kit::Nib::Objects{build()};
    });
}

// The interface file's cell, or a bare one when no file has that name.
template <class Cell>
std::shared_ptr<Cell> loadCell(const std::string& name) {
    if (auto cell = kit::Nib::loadFirst<Cell>(name)) return cell;
    return std::make_shared<Cell>(kit::TableViewCellStyle::Default, name);
}

// A free cell of the identifier, else the interface file's.
template <class Cell>
std::shared_ptr<Cell> dequeueOrLoadCell(kit::TableView& table, const std::string& identifier,
                                        const std::string& name) {
    if (auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier)))
        return cell;
    return loadCell<Cell>(name);
}

}  // namespace ravo
