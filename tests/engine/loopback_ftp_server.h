/*
 * Runs a scripted FTP dialogue on a worker thread while the test's thread fills in the answers and
 * reads back the commands. Serve accepts a connection and hands it to Session, which reads a line,
 * records it and replies by verb until QUIT, a disconnect or the stop flag. The two threads share
 * the listings, files and commands under one mutex; the flag and the connection count are atomic.
 */
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/loopback_socket.h"

namespace testing_support {

// A small FTP server on 127.0.0.1 for tests: one account, passive data connections (EPSV and PASV), CWD into
// folders, NLST of a folder's stored listing text, MDTM and SIZE of stored files. Serves one control
// connection at a time and records every command it received. Stops when destroyed.
class LoopbackFtpServer {
 public:
  LoopbackFtpServer(std::string user, std::string password) : user_(std::move(user)), password_(std::move(password)) {
    // Listening starts before the thread does, so port_ is settled and Url needs no lock.
    listen_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackFtpServer() {
    // The thread must be joined before listen_ is closed, as it still polls that descriptor. It
    // notices the flag within about 20 ms when idle, but an NLST waiting for its data connection
    // can delay the join by up to 5 seconds.
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }

  // The NLST answer of a folder ("/MarketV3/English"), sent as it stands.
  void SetListing(const std::string& folder, std::string text) {
    std::lock_guard lock(mutex_);
    listings_[folder] = std::move(text);
  }
  // A file's MDTM answer ("20260301120000") and size.
  void SetFile(const std::string& path, std::string mdtm, std::size_t size = 1) {
    std::lock_guard lock(mutex_);
    files_[path] = {std::move(mdtm), size};
  }
  std::string Url(const std::string& path) const { return "ftp://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }
  int Connections() const { return connections_; }

 private:
  struct File {
    std::string mdtm;
    std::size_t size;
  };

  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      ++connections_;
      Session(fd);
      ::close(fd);
    }
  }

  static bool Send(int fd, const std::string& text) {
    // The wrapper serves for this one write; the descriptor stays in use afterwards and is closed
    // by the code that accepted it.
    LoopbackConnection connection(fd, never_);
    return connection.Write(text.data(), text.size());
  }

  bool ReadLine(int fd, std::string& line) {
    line.clear();
    char c;
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      // Reading a byte at a time leaves the following command in the socket for the next call.
      if (::recv(fd, &c, 1, 0) <= 0) return false;
      if (c == '\n') {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
      line += c;
    }
    return false;
  }

  void Session(int fd) {
    Send(fd, "220 Test server\r\n");
    std::string line, cwd, pendingUser;
    bool loggedIn = false;
    int data = -1;
    while (ReadLine(fd, line)) {
      {
        std::lock_guard lock(mutex_);
        // Recorded before the reply goes out, so a client that has its answer finds the command in
        // Commands(); the password is masked.
        commands_.push_back(line.rfind("PASS ", 0) == 0 ? "PASS ****" : line);
      }
      const std::string verb = line.substr(0, line.find(' '));
      const std::string arg = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
      if (verb == "USER") {
        pendingUser = arg;
        Send(fd, "331 Password please\r\n");
      } else if (verb == "PASS") {
        // The user name is judged only here, together with the password, so USER gets the same
        // reply for an unknown name.
        loggedIn = pendingUser == user_ && arg == password_;
        Send(fd, loggedIn ? "230 Welcome\r\n" : "530 Login incorrect\r\n");
      } else if (!loggedIn) {
        Send(fd, "530 Please log in\r\n");
      } else if (verb == "PWD") {
        Send(fd, "257 \"/\"\r\n");
      } else if (verb == "CWD") {
        // With cwd "/MarketV3", the argument "English" leads to "/MarketV3/English".
        const std::string next = arg.starts_with("/") ? arg : cwd + "/" + arg;
        if (FolderExists(next)) {
          cwd = next;
          Send(fd, "250 OK\r\n");
        } else {
          Send(fd, "550 No such folder\r\n");
        }
      } else if (verb == "EPSV" || verb == "PASV") {
        // A repeated EPSV or PASV replaces the earlier listener, which would otherwise leak.
        if (data >= 0) ::close(data);
        std::uint16_t port = 0;
        data = ListenOnLoopback(port);
        // PASV sends the port as two bytes: 50000 becomes 195,80, since 195 * 256 + 80 = 50000.
        Send(fd, verb == "EPSV" ? "229 Passive (|||" + std::to_string(port) + "|)\r\n"
                                : "227 Passive (127,0,0,1," + std::to_string(port / 256) + "," +
                                      std::to_string(port % 256) + ")\r\n");
      } else if (verb == "TYPE") {
        Send(fd, "200 OK\r\n");
      } else if (verb == "NLST") {
        std::string listing;
        {
          std::lock_guard lock(mutex_);
          // Copied so that the lock is not held during the wait below; a folder without a listing
          // yields an empty text.
          listing = listings_[cwd];
        }
        Send(fd, "150 Listing\r\n");
        pollfd p{data, POLLIN, 0};
        if (data >= 0 && ::poll(&p, 1, 5000) > 0) {
          const int conn = ::accept(data, nullptr, nullptr);
          // Closing the data connection after this tells the client that the listing is complete.
          Send(conn, listing);
          ::close(conn);
        }
        ::close(data);
        // Forgetting the closed descriptor keeps a later close from hitting an unrelated one with
        // the same number.
        data = -1;
        Send(fd, "226 Done\r\n");
      } else if (verb == "MDTM" || verb == "SIZE") {
        // Held through the reply because the iterator points into files_.
        std::lock_guard lock(mutex_);
        const auto it = files_.find(cwd + "/" + arg);
        if (it == files_.end()) {
          Send(fd, "550 No such file\r\n");
        } else {
          Send(fd, "213 " + (verb == "MDTM" ? it->second.mdtm : std::to_string(it->second.size)) + "\r\n");
        }
      } else if (verb == "REST") {
        Send(fd, "350 OK\r\n");
      } else if (verb == "QUIT") {
        Send(fd, "221 Bye\r\n");
        break;
      } else {
        Send(fd, "502 Not implemented\r\n");
      }
    }
    if (data >= 0) ::close(data);
  }

  // Folders exist by implication: a listing for "/MarketV3/English" makes "/MarketV3" exist too,
  // while the added slash keeps "/Mark" from matching. It locks mutex_ itself, so a caller must
  // not hold it.
  bool FolderExists(const std::string& folder) {
    std::lock_guard lock(mutex_);
    for (const auto& [name, text] : listings_)
      if (name == folder || name.starts_with(folder + "/")) return true;
    for (const auto& [name, file] : files_)
      if (name.starts_with(folder + "/")) return true;
    return false;
  }

  std::string user_;
  std::string password_;
  int listen_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  // Static because Send is; it stays false, so stopping the server does not raise this flag during
  // a reply.
  static inline const std::atomic<bool> never_{false};
  std::atomic<int> connections_{0};
  // Guards listings_, files_ and commands_.
  mutable std::mutex mutex_;
  std::map<std::string, std::string> listings_;
  std::map<std::string, File> files_;
  std::vector<std::string> commands_;
  std::thread thread_;
};

}  // namespace testing_support
