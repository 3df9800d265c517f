#pragma once

#include "engine/core/type_info.h"

#include <string>
#include <utility>

// Marks a numeric setting to be drawn as a bar by the editor's inspector; another setting of the
// same component holds the bar's maximum.
class vBarDisplayAttribute {
public:
    explicit vBarDisplayAttribute(std::string maxValueProperty, bool showJuntInPlayMode = false)
        : maxValueProperty_(std::move(maxValueProperty)), showJuntInPlayMode_(showJuntInPlayMode) {}

    const std::string& maxValueProperty() const { return maxValueProperty_; }
    bool showJuntInPlayMode() const { return showJuntInPlayMode_; }

    template <class T> void Annotate(engine::TypeBuilder<T>& t, const std::string& field) const {
        t.Bar(field, {maxValueProperty_, showJuntInPlayMode_});
    }

private:
    std::string maxValueProperty_;
    bool showJuntInPlayMode_;
};
