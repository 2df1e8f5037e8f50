#pragma once

#include <span>

// What a new data folder starts with: one demo seller and a three-level category tree.
namespace SeedData {

inline constexpr const char *kDemoUserId = "demo";
inline constexpr const char *kDemoPassword = "demo1234";

struct Category
{
    const char *id;
    const char *parentId; // "0" for the first level
    const char *name;
    int type;
};

std::span<const Category> categories();

} // namespace SeedData
