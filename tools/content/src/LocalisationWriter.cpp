/*
 * Holds the game's texts in English and Russian as one compiled-in list and writes them out as one
 * JSON table per language. Write() copies the rows of Texts() into two JSON objects and saves each
 * under the folder given at construction. CheckLocalisation walks the same rows to learn which
 * keys the tables on disk must hold, so an edited row reaches the JSON files only when Write()
 * runs again. The list is shared by the whole program, while an object itself keeps nothing but
 * its folder.
 */
#include "LocalisationWriter.h"

#include <nlohmann/json.hpp>

#include "TextFile.h"

namespace twinspot::content {

// Each row carries the key and both languages together, so a text can't be added for one language
// only. After a new row is added, CheckLocalisation reports the key as lacking in both files until
// Write() has run. Renaming a key has the same effect for the new name, while the old name, still
// present in both files, raises no issue. Keys are compared as exact strings, so a key's spelling
// has to be changed wherever it is used, however odd it looks.
const std::vector<LocalisedText>& LocalisationWriter::Texts() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The placeholders of a row must be the same set in both languages, though
    // their place in the sentence may differ: "tournament.time_left" has {0}, {1} and {2} in each.
    // Numbers typed as plain digits, such as the 200 coins in "signin.present" or the 3 characters
    // in "settings_menu_profile.name_too_short", are ordinary text; they follow no setting, and
    // the argument check doesn't compare them, so both languages must be edited by hand.
    static const std::vector<LocalisedText> TEXTS = {
        // Start screen and match screen
        {"start_window.play.button", "Play", "Играть"},
        {"start_window.sign_in.button", "Sign in", "Войти"},
        {"pictures.pictures", "Pictures", "Картинки"},
        {"pictures.differences", "Differences to find: {0}", "Найдите отличия: {0}"},
        {"round_info.round", "Round {0}", "Раунд {0}"},
        {"find_players.round", "Round{0}", "Раунд{0}"},
        {"find_players.knocked_out", "{0} is out", "{0} выбывает"},
        {"exit.header", "Leave the match?", "Покинуть матч?"},
        {"exit.warning", "If you leave now, the match counts as lost and the energy is not returned.",
         "Если выйти сейчас, матч будет проигран, а энергия не вернётся."},
        {"exit.play_button", "Keep playing", "Продолжить"},
        {"exit.exit_button", "Leave", "Выйти"},
        // Match end and energy windows
        {"match_win.header", "You won!", "Победа!"},
        {"match_fail.header", "A rival was faster", "Соперник оказался быстрее"},
        {"match_fail.left_header", "You left the match", "Вы покинули матч"},
        {"match_win.tap_to_continue", "Tap to continue", "Нажмите, чтобы продолжить"},
        {"not_enough_energy.header", "Not enough energy", "Не хватает энергии"},
        {"not_enough_energy.timer", "Full in {0}", "Полная через {0}"},
        // Map heads-up view
        {"hud.energy.full", "Full", "Полная"},
        // Daily rewards
        {"daily_rewards.header", "Daily rewards", "Ежедневные награды"},
        {"daily_rewards.day", "Day {0}", "День {0}"},
        {"daily_rewards.today", "Today", "Сегодня"},
        {"daily_rewards.tap_to_collect", "Tap to collect", "Нажмите, чтобы забрать"},
        // Rewarded video
        {"ads.popup.header", "Your reward", "Ваша награда"},
        {"ads.popup.collect", "Collect", "Забрать"},
        {"ads.no_video.header", "No video available", "Видео недоступно"},
        {"ads.no_video.message", "There is no video to watch right now. Please try again later.",
         "Сейчас нет видео для просмотра. Попробуйте позже."},
        {"ads.no_video.ok", "OK", "ОК"},
        {"ads.test.title", "Sponsored video", "Рекламное видео"},
        {"ads.test.notice", "Test ad provider: no real advertising is shown",
         "Тестовый показ: настоящая реклама не показывается"},
        {"ads.test.countdown", "Reward in {0} s", "Награда через {0} с"},
        {"ads.test.earned", "Reward earned! Close the video to collect it.",
         "Награда получена! Закройте видео, чтобы забрать её."},
        // Tournament windows
        {"tournament.header", "Tournament", "Турнир"},
        {"tournament.time_left", "Ends in {0}d {1}h {2}m", "До конца {0} д {1} ч {2} мин"},
        {"tournament.loading", "Loading…", "Загрузка…"},
        {"tournament.close", "Close", "Закрыть"},
        {"tournament_end.header", "Tournament results", "Итоги турнира"},
        {"tournament_end.your_place", "Your place", "Ваше место"},
        {"tournament_end.continue", "Continue", "Продолжить"},
        {"tournament_reward.tap_to_open", "Tap to open", "Нажмите, чтобы открыть"},
        {"tournament_reward.tap_to_claim", "Tap to claim", "Нажмите, чтобы забрать"},
        // Tutorial
        {"tutorial.step01", "Well done! Now find the remaining differences yourself before your rival does.",
         "Отлично! Остальные отличия найдите сами — и быстрее соперника."},
        {"tutorial.step02", "Let's get acquainted! Type the name other players will see.",
         "Давайте знакомиться! Введите имя, которое увидят другие игроки."},
        {"tutorial.step03", "Nice to meet you, {0}! Now pick an avatar you like.",
         "Приятно познакомиться, {0}! Теперь выберите аватар по душе."},
        {"tutorial.step04", "This is your rival. Whoever finds the differences faster wins the round.",
         "Это ваш соперник. Кто быстрее найдёт отличия, тот и выиграет раунд."},
        {"tutorial.step05", "Stuck? The aim marks one of the differences for you. Tap it!",
         "Не можете найти? Прицел отметит одно из отличий. Нажмите на него!"},
        {"tutorial.step06", "The compass shows the part of the picture where most differences hide.",
         "Компас подскажет, в какой части картинки прячется больше всего отличий."},
        {"tutorial.step07", "Zoom in to look closely at the small details.",
         "Лупа приблизит картинку, чтобы рассмотреть мелкие детали."},
        {"tutorial.step08", "Great start! Tap the button to play the next level.",
         "Отличное начало! Нажмите кнопку, чтобы сыграть следующий уровень."},
        {"tutorial.step09", "The tournament is open! Win matches, earn points and climb the leaderboard for prizes.",
         "Турнир открыт! Побеждайте, набирайте очки и поднимайтесь в таблице за призами."},
        // Shops
        {"coin_shop.header", "Coin shop", "Магазин монет"},
        {"coin_shop.more.offers", "More offers", "Больше предложений"},
        {"coin_shop.most.popular", "Most popular", "Самый популярный"},
        {"coin_shop.best.value", "Best value", "Самый выгодный"},
        {"coin_shop.starter.pack", "Starter pack", "Стартовый набор"},
        {"coin_shop.basic.pack", "Basic pack", "Базовый набор"},
        {"coin_shop.super.pack", "Super pack", "Супернабор"},
        {"coin_shop.giant.pack", "Giant pack", "Гигантский набор"},
        {"coin_shop.fantastic.pack", "Fantastic pack", "Фантастический набор"},
        {"coin_shop.champion.pack", "Champion pack", "Набор чемпиона"},
        {"energy_shop_main.energy", "Energy", "Энергия"},
        {"energy_shop_main.zoom", "Zoom", "Лупа"},
        {"energy_shop_main.aim", "Aim", "Прицел"},
        {"energy_shop_main.compass", "Compass", "Компас"},
        {"energy_shop_main.energy.description", "Every match costs energy. It refills over time, or top it up here.",
         "Каждый матч стоит энергии. Она восстанавливается со временем, а здесь её можно пополнить сразу."},
        {"energy_shop_main.zoom.description", "Zooms into the picture so that no small detail escapes you.",
         "Приближает картинку, чтобы от вас не ускользнула ни одна мелочь."},
        {"energy_shop_main.aim.description", "Marks one difference you have not found yet.",
         "Отмечает одно из ещё не найденных отличий."},
        {"energy_shop_main.compass.description", "Points to the part of the picture with the most differences left.",
         "Указывает на часть картинки, где осталось больше всего отличий."},
        {"energy_shop_main.energy.unlimited", "Unlimited energy", "Безлимитная энергия"},
        {"energy_shop_main.energy.unlimited.decription", "Play as many matches as you like without spending energy while it lasts.",
         "Играйте сколько угодно матчей без затрат энергии, пока действует безлимит."},
        {"shop.boosters.header", "Boosters", "Бустеры"},
        {"shop.price.unavailable", "Unavailable", "Недоступно"},
        {"shop.store.unavailable", "The store is not available right now. Please try again later.",
         "Магазин сейчас недоступен. Попробуйте позже."},
        {"shop.no_offers", "Nothing is on sale here right now.", "Здесь сейчас ничего не продаётся."},
        {"shop.unlimited.active", "Unlimited energy is already on.", "Безлимитная энергия уже включена."},
        {"shop.booster.bought", "Bought: {0}", "Куплено: {0}"},
        {"shop.purchase.waiting", "Waiting for the store…", "Ждём ответа магазина…"},
        {"shop.purchase.granted", "Thank you! Your purchase has arrived.", "Спасибо! Покупка зачислена."},
        {"shop.purchase.cancelled", "Purchase cancelled. Nothing was charged.", "Покупка отменена. Деньги не списаны."},
        {"shop.purchase.failed", "The purchase failed: {0}. Nothing was charged.",
         "Покупка не удалась: {0}. Деньги не списаны."},
        {"shop.purchase.no_answer", "The store did not answer. Nothing was charged.",
         "Магазин не ответил. Деньги не списаны."},
        {"shop.purchase.unavailable", "This offer cannot be bought right now. Nothing was charged.",
         "Это предложение сейчас нельзя купить. Деньги не списаны."},
        {"shop.purchase.not_recorded", "The purchase could not be saved, so it was not started. Nothing was charged.",
         "Покупку не удалось сохранить, поэтому она не начата. Деньги не списаны."},
        {"test_store.header", "Test store", "Тестовый магазин"},
        {"test_store.notice", "Test store: no money is charged", "Тестовый магазин: деньги не списываются"},
        {"test_store.buy", "Buy", "Купить"},
        {"test_store.cancel", "Cancel", "Отмена"},
        {"test_store.pending", "Payment pending…", "Платёж обрабатывается…"},
        // Settings
        {"settings_menu_language.english", "English", "English"},
        {"settings_menu_language.russian", "Русский", "Русский"},
        {"settings_menu_save_progress.header", "Save your progress", "Сохраните прогресс"},
        {"settings_menu_save_progress.text", "Sign in to keep your progress and play on any of your devices.",
         "Войдите, чтобы не потерять прогресс и играть на любом устройстве."},
        {"settings_menu_save_progress.sign_in_apple", "Sign in with Apple", "Войти через Apple"},
        {"settings_menu_save_progress.sign_in_facebook", "Sign in with Facebook", "Войти через Facebook"},
        {"settings_menu_save_progress.sign_in_google", "Sign in with Google", "Войти через Google"},
        {"settings_menu_save_progress.sign_out_apple", "Sign out of Apple", "Выйти из Apple"},
        {"settings_menu_save_progress.sign_out_facebook", "Sign out of Facebook", "Выйти из Facebook"},
        {"settings_menu_save_progress.sign_out_google", "Sign out of Google", "Выйти из Google"},
        {"settings_menu.header", "Settings", "Настройки"},
        {"settings_menu.sound", "Sound", "Звуки"},
        {"settings_menu.music", "Music", "Музыка"},
        {"settings_menu.vibration", "Vibration", "Вибрация"},
        {"settings_menu.notifications", "Notifications", "Уведомления"},
        {"settings_menu.on", "On", "Вкл."},
        {"settings_menu.off", "Off", "Выкл."},
        {"settings_menu.profile", "Profile", "Профиль"},
        {"settings_menu.language", "Language", "Язык"},
        {"settings_menu.info", "About", "Об игре"},
        {"settings_menu.support", "Write to us", "Написать нам"},
        {"settings_menu.save_progress", "Save progress", "Сохранить прогресс"},
        {"settings_menu.player_id", "Player ID: {0}", "ID игрока: {0}"},
        {"settings_menu.copy_id", "Copy", "Копировать"},
        {"settings_menu_language.header", "Language", "Язык"},
        {"settings_menu_profile.header", "Profile", "Профиль"},
        {"settings_menu_profile.name", "Your name", "Ваше имя"},
        {"settings_menu_profile.avatar", "Avatar", "Аватар"},
        {"settings_menu_profile.save", "Save", "Сохранить"},
        {"settings_menu_profile.name_too_short", "The name needs at least 3 characters.",
         "В имени должно быть не меньше 3 символов."},
        {"settings_menu_profile.name_spaces", "Spaces only between words, one at a time.",
         "Пробелы — только между словами и по одному."},
        {"settings_menu_profile.name_characters", "The name has characters that cannot be used.",
         "В имени есть недопустимые символы."},
        {"settings_menu_profile.name_taken", "Another player already has this name. Please choose another.",
         "Это имя уже занято другим игроком. Выберите другое."},
        {"settings_menu_profile.name_refused", "The name could not be saved. Please try another.",
         "Не удалось сохранить имя. Попробуйте другое."},
        {"settings_menu_info.header", "About the game", "Об игре"},
        {"settings_menu_info.text", "Twinspot, version {0}. Find the differences faster than your rivals!",
         "Версия игры {0}. Находите отличия быстрее соперников!"},
        {"settings_menu_info.privacy", "Privacy policy", "Политика конфиденциальности"},
        {"settings_menu_info.terms", "Terms of use", "Условия использования"},
        // Time left in countdowns: days, hours, minutes, seconds
        {"time.days_short", "d", "д"},
        {"time.hours_short", "h", "ч"},
        {"time.minutes_short", "m", "м"},
        {"time.seconds_short", "s", "с"},
        {"signin.account.label", "Your Facebook account", "Ваш аккаунт Facebook"},
        {"signin.account.placeholder", "Account name", "Имя аккаунта"},
        {"signin.waiting", "Signing in…", "Входим…"},
        {"signin.linked", "Signed in. Your progress is saved to your account.",
         "Вы вошли. Прогресс сохранён в вашем аккаунте."},
        {"signin.present", "Signed in. Your progress is saved to your account. Here are 200 coins as a present!",
         "Вы вошли. Прогресс сохранён в вашем аккаунте. Дарим вам 200 монет!"},
        {"signin.unlinked", "Signed out. Your progress stays on this device.",
         "Вы вышли. Прогресс остаётся на этом устройстве."},
        {"signin.error.no_account", "Enter the name of your Facebook account first.",
         "Сначала введите имя вашего аккаунта Facebook."},
        {"signin.error.token", "The sign-in could not be verified and was refused. Please sign in again.",
         "Вход не прошёл проверку и отклонён. Пожалуйста, войдите снова."},
        {"signin.error.offline", "No connection to the game server. Check your connection and try again.",
         "Нет связи с сервером игры. Проверьте подключение и попробуйте снова."},
        {"signin.error.failed", "The sign-in did not succeed. Please try again.",
         "Войти не удалось. Пожалуйста, попробуйте снова."},
        {"signin.error.progress", "Signed in, but the saved progress could not be fetched. This device's progress is kept.",
         "Вы вошли, но сохранённый прогресс получить не удалось. Прогресс этого устройства сохранён."},
        // Notifications
        {"push_notification.new_player.title", "Your first pictures are waiting", "Первые картинки ждут вас"},
        {"push_notification.new_player.text", "Come back and find the differences — a rival is already looking!",
         "Возвращайтесь искать отличия — соперник уже начал!"},
        {"push_notification.energy_full.title", "Energy is full", "Энергия восстановлена"},
        {"push_notification.energy_full.text", "Your energy is full again. Time for a new match!",
         "Энергия снова на максимуме. Самое время для нового матча!"},
        {"push_notification.tournament_ends.title", "The tournament has ended", "Турнир завершён"},
        {"push_notification.tournament_ends.text", "See where you finished and collect your reward.",
         "Узнайте своё место и заберите награду."},
        {"push_notification.tournament_one_day.title", "One day left", "Остался один день"},
        {"push_notification.tournament_one_day.text", "The tournament ends in 24 hours. There is still time to climb!",
         "Турнир закончится через 24 часа. Ещё можно подняться выше!"},
        {"push_notification.return_24.title", "New pictures are waiting", "Новые картинки ждут"},
        {"push_notification.return_24.text", "Fresh pictures with hidden differences are ready for you.",
         "Для вас готовы свежие картинки со спрятанными отличиями."},
        {"push_notification.return_72.title", "We miss you!", "Мы скучаем!"},
        {"push_notification.return_72.text", "Your rivals keep playing. Come back and show them how it's done!",
         "Соперники не теряют времени. Возвращайтесь и покажите, кто здесь лучший!"},
        {"push_notification.return_7_days.title", "A week without differences?", "Неделя без отличий?"},
        {"push_notification.return_7_days.text", "Your daily reward is waiting. Come back and pick it up!",
         "Ваша ежедневная награда ждёт. Заходите и забирайте!"},
        // Loading screen and the connection-error view
        {"start_window.subtitle", "find the differences", "найди отличия"},
        {"connection_error.header", "Something went wrong", "Что-то пошло не так"},
        {"connection_error.message",
         "The game could not reach its server, save its data or load a level's pictures. Check the internet "
         "connection and the free space on the device, then tap Retry.",
         "Игре не удалось связаться с сервером, сохранить данные или загрузить картинки уровня. Проверьте "
         "подключение к интернету и свободное место на устройстве, затем нажмите «Повторить»."},
        {"connection_error.retry", "Retry", "Повторить"},
        {"connection_error.reload", "Reload", "Перезапуск"},
        // The map
        {"map.episode", "Episode", "Эпизод"},
        // Privacy consent dialog
        {"consent.title", "Welcome", "Добро пожаловать"},
        {"consent.message",
         "To continue playing, please take a moment to read and agree to our Terms of Use and Privacy Policy. "
         "Tap Accept to continue.",
         "Чтобы продолжить игру, пожалуйста, прочитайте наши Условия использования и Политику "
         "конфиденциальности и согласитесь с ними. Нажмите «Принять», чтобы продолжить."},
        {"consent.privacy_policy", "Privacy policy", "Политика конфиденциальности"},
        {"consent.accept", "Accept", "Принять"},
        {"consent.terms_of_use", "Terms of use", "Условия использования"},
        // The map's advertisement button while no video is ready
        {"hud.ads.no_video", "No video", "Нет видео"},
    };
    // The rows hold plain pointers to string literals, which live as long as the program, so
    // copying a row out of the list is cheap and leaves nothing dangling. Long messages above are
    // split into adjacent literals that the compiler joins without adding a separator, which is
    // why each piece but the last ends in a space of its own.
    return TEXTS;
}

// Takes the content folder itself, not its "Localisation" subfolder, which Write() appends. This
// is the same root that CheckLocalisation expects. Nothing is touched on disk here.
LocalisationWriter::LocalisationWriter(std::filesystem::path root) : _root(std::move(root)) {}

// Builds both tables in memory before touching a file, then saves them one after the other. The
// result is true only when both were saved; after a failure the two files may come from different
// runs, since there is no rollback of the one that succeeded. Problems with saving go to err as
// one line per file, and the caller learns of them only as a single false.
bool LocalisationWriter::Write(std::ostream& err) const {
    // The ordered variant keeps keys in the order they were inserted, so the files follow the
    // grouping of the list in Texts(); plain nlohmann::json would sort them by key. Starting from
    // an explicit object matters for an empty list: it would be saved as "{}", whereas a
    // default-constructed value would be saved as "null", which CheckLocalisation rejects as not
    // being an object.
    nlohmann::ordered_json english = nlohmann::ordered_json::object();
    nlohmann::ordered_json russian = nlohmann::ordered_json::object();
    // One pass fills both tables, so they get the same keys in the same order and the two files
    // can be compared side by side.
    for (const auto& text : Texts()) {
        // Indexing inserts a missing key and overwrites an existing one. If a key stood twice in
        // the list, the file would hold it once, at the place of its first row but with the text
        // of its last, and no message would tell of it. Keys therefore have to be unique in
        // Texts(). The dots in a key have no meaning here: "exit.header" becomes one flat entry,
        // not a "header" inside an "exit" object.
        english[text.key] = text.english;
        russian[text.key] = text.russian;
    }
    // Starts as success and is only ever cleared, so a good second file can't hide a failed first
    // one.
    bool ok = true;
    // The pairs hold pointers, so the loop doesn't copy the two tables; both outlive it as locals
    // of this method. The name serves as the file's stem and has to match the names in the lint's
    // LANGUAGES, which looks for "English.json" and "Russian.json".
    for (const auto& [name, table] : {std::pair{"English", &english}, std::pair{"Russian", &russian}}) {
        if (!WriteTextFile(_root / "Localisation" / (std::string(name) + ".json"), table->dump(2) + "\n")) {
            // The path is given relative to the content folder, in the same form the lint uses for
            // its issues.
            err << "cannot write Localisation/" << name << ".json\n";
            // The loop goes on after a failure: when the English file can't be saved, the Russian
            // one is still tried, and one run reports both problems.
            ok = false;
        }
    }
    return ok;
}

}  // namespace twinspot::content
