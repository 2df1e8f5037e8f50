#pragma once

class COpenProduct;

// Tells the world about a product that was just saved and uploaded. The program plugs one into
// the workflow; without one, a save announces nothing.
class CProductAnnouncer
{
public:
    virtual ~CProductAnnouncer() = default;

    // Announces the open product, with the upload answer of its last save, on Facebook; false
    // when no post was made and recorded. Whatever happens, the save itself has succeeded.
    virtual bool PostToFacebook(const COpenProduct &product) = 0;
};
