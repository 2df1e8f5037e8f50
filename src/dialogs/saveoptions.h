#pragma once

// The choices made for one save: the product's publication state and whether the saved product
// is announced on Facebook.
struct SaveOptions
{
    static constexpr int kPublic = 1;
    static constexpr int kPrivate = 2;
    static constexpr int kTemporary = 3;
    static constexpr int kNoneChosen = -1;

    int publicType = kPublic;
    bool facebook = false;

    // The defaults the dialog starts from: public and no post, unless the save-options key of the
    // settings store holds others. The key is only read, never created or written; a value it
    // lacks reads as none chosen (publication state) or no post.
    static SaveOptions ReadDefaults();
};
