/*
 * Supplies the category tree for a new database as a view of a compile-time array, so the span
 * stays valid for the whole run. The store copies the rows only while its category table is empty,
 * so edits here do not reach a database that is already filled.
 */
#include "seeddata.h"

namespace {

// Branches have children in the table and leaves have none. The value reaches clients as the
// "type" attribute.
constexpr int kBranch = 1;
constexpr int kLeaf = 2;

// Row order decides the order in which siblings are listed.
constexpr SeedData::Category kCategories[] = {
    {"1", "0", "패션의류", kBranch},
    {"101", "1", "여성의류", kBranch},
    {"10101", "101", "원피스", kLeaf},
    {"10102", "101", "블라우스", kLeaf},
    {"10103", "101", "스커트", kLeaf},
    {"102", "1", "남성의류", kBranch},
    {"10201", "102", "티셔츠", kLeaf},
    {"10202", "102", "셔츠", kLeaf},
    {"10203", "102", "바지", kLeaf},
    {"2", "0", "패션잡화", kBranch},
    {"201", "2", "가방", kBranch},
    {"20101", "201", "백팩", kLeaf},
    {"20102", "201", "토트백", kLeaf},
    {"20103", "201", "지갑", kLeaf},
    {"202", "2", "신발", kBranch},
    {"20201", "202", "운동화", kLeaf},
    {"20202", "202", "구두", kLeaf},
    {"203", "2", "시계/주얼리", kBranch},
    {"20301", "203", "손목시계", kLeaf},
    {"20302", "203", "반지", kLeaf},
    {"3", "0", "가구/인테리어", kBranch},
    {"301", "3", "침실가구", kBranch},
    {"30101", "301", "침대", kLeaf},
    {"30102", "301", "옷장", kLeaf},
    {"302", "3", "거실가구", kBranch},
    {"30201", "302", "소파", kLeaf},
    {"30202", "302", "탁자", kLeaf},
    {"4", "0", "디지털/가전", kBranch},
    {"401", "4", "휴대폰", kBranch},
    {"40101", "401", "스마트폰", kLeaf},
    {"40102", "401", "휴대폰 케이스", kLeaf},
    {"402", "4", "카메라", kBranch},
    {"40201", "402", "렌즈", kLeaf},
    {"40202", "402", "삼각대", kLeaf},
};

} // namespace

namespace SeedData {

std::span<const Category> categories()
{
    return kCategories;
}

} // namespace SeedData
