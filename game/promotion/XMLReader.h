#pragma once
// Fetches the remote configuration when its object starts: the common file and the menu-advert
// file of the game's category, each by its own waiting routine, side by side. Their values go
// into AdManager's settings; then the house advert's picture and the more-games pictures are
// downloaded, one at a time, into AdManager's images. Lives with AdManager on its persistent
// root, so the downloads go on across scene loads. Every failure leaves the defaults in place.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebSettings.h"
#include "engine/net/XmlDocument.h"

namespace game {

class AdManager;

class XMLReader : public eng::Component {
  WS_COMPONENT(XMLReader)
 public:
  eng::XmlElement MainNode;        // GameData of the common file
  eng::XmlElement MainMenuAdNode;  // games of the menu-advert file
  eng::XmlElement MoreGamesNode;   // moregames of the common file
  int NextMGIndex = 0;             // the next more-games picture to fetch

  // The lowest other slot whose picture link equals this slot's and whose picture is already
  // there; -1 when there is none.
  int IsFoundMGLink(int index) const;
  // Fetches more-games picture `index` from `link`, then the ones after it.
  void DownloadImg(const std::string& link, int index);

  void onStart() override;

 private:
  eng::Routine readCommonFile();
  eng::Routine readMenuAdFile();
  eng::Routine downloadMenuAdImage(std::string link);
  eng::Routine downloadMoreGames(std::string link, int index);
  eng::WebRequest request(const std::string& url, eng::WebBody body);
  void readGameData(AdManager& ads);
  void readMenuAd(AdManager& ads);
  void storeMoreGamesImage(AdManager& ads, int index, const eng::WebResult& answer);
  void checkMoreGamesComplete(AdManager& ads);

  eng::XmlDocument common_;  // the elements above point into these
  eng::XmlDocument menuAd_;
};

}  // namespace game
