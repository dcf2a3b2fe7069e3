#pragma once
// Textures: one image file loaded once and shared by every image asset cut from it, with the named
// rectangles ("parts") of the atlas description beside the file. ImagesManager caches them by url
// for the whole run and counts texture changes per frame for developers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/images_text_state.h"
#include "platform/gfx/gfx.h"
#include "core/list.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TAppImage;

class TAppTexture : public Object {
    EG_REFLECT(TAppTexture)
    std::string Url;  // exactly as handed to the cache
    int Flags = -1;   // image-load flags; -1 the drawing layer's defaults
    // The parts, in description order (packs: their cells). They are owned here and handed out as
    // references that keep this texture alive, so holding a part holds its pixels.
    TList<Ref<TAppImage>> images;
    // The picture while it is resident; read it through Pixels(), which makes it resident.
    Ref<Image> Img;
    int isLoaded = 0;  // 1 once a load was tried, failed or not
    // The picture's size, known once a load was tried (0 when it failed).
    int Width = 0, Height = 0;
    // A texture loaded while a screen or pop-up is set up knows its file and size only; its pixels
    // come when a screen or pop-up that holds it is prepared, or when first drawn, and may go again
    // (see residency.h).
    bool onDemand = false;
    bool decodeFailed = false;
    bool decoding = false;  // on a worker thread, or going up a slice a frame
    // Kept by how near its widget is to the view (WantPicture, DropPicture), and whether it was
    // near when last looked at.
    bool byView = false, nearView = false;
    // How much the view needs such a picture, as its widget last judged it (RankPicture, in the
    // residency's frame `viewFrame`; wanted in `wantedFrame`): 0 in the view, else its distance in
    // design units from the view on the side the view moves toward, and beyond kBehindView for one
    // behind or beside a view at rest. The pictures outside the view that are needed least make
    // room for those needed more (residency.h).
    float viewRank = 0;
    int viewFrame = -1, wantedFrame = -1;
    static constexpr float kBehindView = 1e6f;
    // Where such a picture was last drawn: its pixels are prepared for that (PictureFit), and
    // prepared again once it is drawn otherwise (RefitPicture).
    PictureFit fit;
    std::vector<const void*> holders;  // the screens and pop-ups whose set-up loaded it
    int lastUsedFrame = 0;
    // Parts that left for another texture (Reload); kept so that their holders stay valid.
    std::vector<Ref<TAppImage>> detached;

    ~TAppTexture() override;
    std::string ToString() const override;

    virtual int Free();
    virtual int LoadDataXML(const std::string& path);
    virtual int LoadDataTXT(const std::string& path);
    virtual int LoadData();
    virtual int Load();
    virtual Ref<TAppImage> GetImage(const std::string& name);
    virtual std::vector<Ref<TAppImage>> GetImageArray();
    virtual Ref<TAppImage> CreateSingle();

    // The picture, decoded and uploaded now when it is not resident; null when it cannot be loaded.
    const Ref<Image>& Pixels();
    // Whether there is a picture to draw, resident or to come.
    bool HasPicture() const { return Img || (onDemand && !decodeFailed); }
    // The picture's size, resident or not.
    int PictureWidth() const { return Img ? ImageWidth(Img.get()) : Width; }
    int PictureHeight() const { return Img ? ImageHeight(Img.get()) : Height; }
    // The memory its picture takes as a texture (with its mip-maps).
    int64_t PictureBytes() const;

    // A new part owned by this texture, appended to the parts.
    Ref<TAppImage> AddPart(const std::string& name, int x, int y, int w, int h);
    // The owned part as its holders see it (keeping this texture alive).
    Ref<TAppImage> Share(const Ref<TAppImage>& part);
};

class ImagesManager {
public:
    static int Reset();
    static int CheckTextureSwap(const TAppImage* image);
    static int mPrintSwaps();
    // The cached texture of the url (compared upper-cased), made, described and (unless loadLater)
    // loaded on first request. Never null.
    static Ref<TAppTexture> GetAppTexture(const std::string& url, int flags, int loadLater);
};

void RegisterTextureClass();

}  // namespace eg
