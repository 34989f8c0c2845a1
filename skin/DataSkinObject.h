#pragma once
// The skin objects a skin description produces: one frame strip each with its margins, frame
// count, transparency, tiling, style and state colours (SkinObjectNumbers.h), named after the
// ini section it was read from. The painters only read them; the skin data component owns them.
#include <string>

#include "SkinObjectNumbers.h"
#include "components/TBitmap.h"
#include "components/TObject.h"

class TDataSkinObject : public TObject, public TSkinObjectNumbers {
    DECLARE_CLASS(TDataSkinObject, TObject)
public:
    explicit TDataSkinObject(const std::string& name = std::string()) : Name(name) {}

    bool HasImage() const { return !Image.Empty(); }

    TBitmap Image;  // the frame strip
    std::string Name;
};

// An object with a second picture: the tab pane of tabs, the up-down glyphs, the progress bar's
// and combo button's own.
class TDataSkinBorder : public TDataSkinObject {
    DECLARE_CLASS(TDataSkinBorder, TDataSkinObject)
public:
    using TDataSkinObject::TDataSkinObject;

    TBitmap Image2;
};

// The title bar: its text background and how the caption is placed and coloured.
class TDataSkinTitle : public TDataSkinObject, public TTitleNumbers {
    DECLARE_CLASS(TDataSkinTitle, TDataSkinObject)
public:
    using TDataSkinObject::TDataSkinObject;
};

// The push buttons, with the check and radio marks.
class TDataSkinButton : public TDataSkinObject, public TButtonNumbers {
    DECLARE_CLASS(TDataSkinButton, TDataSkinObject)
public:
    using TDataSkinObject::TDataSkinObject;

    TBitmap CheckButton;
    TBitmap RadioButton;
};

// A title-bar button: what it does, where it sits and when it shows.
class TDataSkinSysButton : public TDataSkinObject, public TTitleButtonNumbers {
    DECLARE_CLASS(TDataSkinSysButton, TDataSkinObject)
public:
    using TDataSkinObject::TDataSkinObject;
};

// The group box, with how its caption background is placed.
class TDataSkinBoxLabel : public TDataSkinObject, public TBoxLabelNumbers {
    DECLARE_CLASS(TDataSkinBoxLabel, TDataSkinObject)
public:
    using TDataSkinObject::TDataSkinObject;
};
