#include "game/promotion/XMLReader.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/ImageDecoder.h"
#include "engine/net/WebSystem.h"
#include "engine/store/Store.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/ConfigValues.h"
#include "game/promotion/GameDataReader.h"
#include "game/promotion/LCMoreGames.h"
#include "game/promotion/MenuAdPage.h"
#include "game/promotion/MenuAdReader.h"
#include "game/promotion/WebViewController.h"
#include "game/promotion/WelcomeGiftPage.h"
#include "game/push/NotificationController.h"

namespace game {
namespace {

AdManager* manager() { return AdManager::instance.get(); }

// The pieces of the promotion services that are not in the game yet: a call for one is
// skipped and logged, so what would have happened can still be read back.
void skipped(const char* target, const std::string& what) {
  eng::Log::infof("----- ", what, " skipped: no ", target, " in the game");
}

const char* boolText(bool b) { return b ? "True" : "False"; }

void logRequestError(const std::string& url, const eng::WebResult& answer) {
  eng::Log::error("---------- error DoSomething");
  eng::Log::errorf("---------- ", config::forLog(url), ": ", config::forLog(answer.error));
}

// Both configuration files may carry the push service's identifiers; the one read last wins.
void storePushIds(const std::string& appId, const std::string& projectId) {
  NotificationController* push = NotificationController::instance.get();
  if (!push)
    return skipped("NotificationController", "OneSignalAppID=" + config::forLog(appId) +
                                                 " GoogleProjectID=" + config::forLog(projectId));
  push->OneSignalAppID = appId;
  push->GoogleProjectID = projectId;
}

void initOneSignalLocally() {
  NotificationController* push = NotificationController::instance.get();
  if (!push) return skipped("NotificationController", "initOneSignalLocally");
  push->initOneSignalLocally();
}

// The menu does not load under the welcome gift: closing the gift opens it.
bool welcomeGiftShowing() {
  const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get();
  return gift && gift->showing();
}

// A picture that came back and decodes; nullptr (logged) otherwise.
AdImage pictureFrom(const eng::WebResult& answer, const char* what) {
  if (!answer.ok) {
    eng::Log::errorf(what, config::forLog(answer.error));
    return nullptr;
  }
  eng::ImageDecodeResult decoded = eng::ImageDecoder::decode(answer.body);
  if (!decoded.ok) {
    eng::Log::errorf(what, config::forLog(decoded.error));
    return nullptr;
  }
  return std::make_shared<const eng::PixelImage>(std::move(decoded.image));
}

}  // namespace

void XMLReader::onStart() {
  startRoutine(readCommonFile());
  startRoutine(readMenuAdFile());
}

eng::WebRequest XMLReader::request(const std::string& url, eng::WebBody body) {
  auto* web = world().system<eng::WebSystem>();
  if (!web) return eng::WebRequest();  // ends at once, cancelled
  return web->get(url, body);
}

// ---------------------------------------------------------------- the common file

eng::Routine XMLReader::readCommonFile() {
  AdManager* ads = manager();
  if (!ads) co_return eng::Log::error("----- XMLReader: no AdManager to configure");
  if (!ads->isWifi_OR_Data_Availble()) co_return eng::Log::info("No Internet Connection to get XML data");
  eng::Log::info("------------------------XML Reader Start");
  const std::string url = ads->AllCommonUrl;
  eng::WebResult answer = co_await request(url, eng::WebBody::Text);
  if (!(ads = manager())) co_return;
  if (!answer.ok) co_return logRequestError(url, answer);
  eng::Log::info("implement code");
  if (!common_.parse(answer.body)) eng::Log::errorf("----------------Error loading :\n", common_.error());
  eng::Log::info("------------------------ loaded");
  readGameData(*ads);
}

void XMLReader::readGameData(AdManager& ads) {
  MainNode = common_.child("GameData");
  MoreGamesNode = MainNode.child("moregames");
  if (!GameDataReader::read(MainNode, ads, ads.AllCommonUrl, storePushIds)) return;
  if (MoreGamesNode && !ads.MgImgLinkList.empty()) DownloadImg(ads.MgImgLinkList[0], 0);
}

// ---------------------------------------------------------------- the menu-advert file

eng::Routine XMLReader::readMenuAdFile() {
  AdManager* ads = manager();
  if (!ads) co_return eng::Log::error("----- XMLReader: no AdManager to configure");
  if (!ads->isWifi_OR_Data_Availble()) co_return eng::Log::info("No Internet Connection to get XML data");
  eng::Log::info("------------------------MenuAdXML Reader Start");
  const std::string url = ads->MenuAdUrl;
  eng::WebResult answer = co_await request(url, eng::WebBody::Text);
  if (!(ads = manager())) co_return;
  if (!answer.ok) co_return logRequestError(url, answer);
  eng::Log::info("implement code");
  if (!menuAd_.parse(answer.body)) {
    eng::Log::errorf("----------------Error loading :\n", menuAd_.error());
    initOneSignalLocally();  // the push service starts even without this file
  }
  eng::Log::info("------------------------ loaded");
  readMenuAd(*ads);
}

void XMLReader::readMenuAd(AdManager& ads) {
  MainMenuAdNode = menuAd_.child("games");
  if (!MenuAdReader::read(MainMenuAdNode, ads, eng::Device::applicationId(), ads.MenuAdUrl, storePushIds)) return;
  if (WebViewController::instance) WebViewController::instance->LoadDummyUrls();
  else skipped("WebViewController", "LoadDummyUrls");
  if (!ads.MenuAdImgLink.empty()) startRoutine(downloadMenuAdImage(ads.MenuAdImgLink));
  initOneSignalLocally();
}

eng::Routine XMLReader::downloadMenuAdImage(std::string link) {
  eng::WebResult answer = co_await request(link, eng::WebBody::Image);
  AdManager* ads = manager();
  if (!ads) co_return;
  // A failed download or a body that is no picture leaves the house advert out; the menu then
  // opens on its start-up timer.
  AdImage picture = pictureFrom(answer, "menuAd not loaded=");
  if (!picture) co_return;
  eng::Log::infof("---------- OpenMenuScene from XML Reader is Menuloaded=", boolText(ads->IsMenuLoaded));
  ads->menuAdImg = std::move(picture);
  if (MenuAdPage* page = MenuAdPage::instance.get()) page->SetMenuAdTexture();
  else skipped("MenuAdPage", "SetMenuAdTexture");
  if (!welcomeGiftShowing() && eng::Store::current().getString("IsGotWelcomeGift", "") == "true")
    ads->OpenMenuScene(0, true);
}

// ---------------------------------------------------------------- more games

int XMLReader::IsFoundMGLink(int index) const {
  const AdManager* ads = manager();
  if (!ads) return -1;
  const auto& links = ads->MgImgLinkList;
  const auto& images = ads->MgImgList;
  if (index < 0 || index >= static_cast<int>(links.size())) return -1;
  for (int i = 0; i < static_cast<int>(links.size()) && i < static_cast<int>(images.size()); ++i)
    if (i != index && images[static_cast<size_t>(i)] && links[static_cast<size_t>(i)] == links[static_cast<size_t>(index)])
      return i;
  return -1;
}

void XMLReader::DownloadImg(const std::string& link, int index) { startRoutine(downloadMoreGames(link, index)); }

// One picture at a time, as far as there are click links. A slot whose link an earlier slot
// already fetched shares that picture; a failed one stays empty and the chain goes on.
eng::Routine XMLReader::downloadMoreGames(std::string link, int index) {
  for (;;) {
    AdManager* ads = manager();
    if (!ads || index < 0 || index >= static_cast<int>(ads->MgImgList.size())) co_return;
    NextMGIndex = index + 1;
    const int found = IsFoundMGLink(index);
    if (found >= 0) {
      ads->MgImgList[static_cast<size_t>(index)] = ads->MgImgList[static_cast<size_t>(found)];
    } else {
      eng::WebResult answer = co_await request(link, eng::WebBody::Image);
      if (!(ads = manager())) co_return;
      storeMoreGamesImage(*ads, index, answer);
    }
    checkMoreGamesComplete(*ads);
    if (NextMGIndex >= static_cast<int>(ads->MgLinkToList.size()) ||
        NextMGIndex >= static_cast<int>(ads->MgImgLinkList.size()))
      co_return;
    index = NextMGIndex;
    link = ads->MgImgLinkList[static_cast<size_t>(index)];
  }
}

void XMLReader::storeMoreGamesImage(AdManager& ads, int index, const eng::WebResult& answer) {
  const std::string what = "---------- mgImg " + std::to_string(index) + " not loaded=";
  AdImage picture = pictureFrom(answer, what.c_str());
  if (index < static_cast<int>(ads.MgImgList.size())) ads.MgImgList[static_cast<size_t>(index)] = std::move(picture);
}

// Runs after every slot, whether its picture was shared, downloaded or missing: the strip is
// built once the last slot is done.
void XMLReader::checkMoreGamesComplete(AdManager& ads) {
  if (NextMGIndex < static_cast<int>(ads.MgImgList.size())) return;
  LCMoreGames* strip = LCMoreGames::instance.get();
  if (!strip) return skipped("LCMoreGames", "CreateMGList " + std::to_string(ads.MgImgList.size()));
  if (!strip->IsCreatedMGList) strip->CreateMGList(static_cast<int>(ads.MgImgList.size()));
}

WS_REGISTER(XMLReader) {}

}  // namespace game
