// Results files of the segmentation program made for the tests: a head
// (title, length, model line) and records of per-regime probabilities.
//
//   support::Results r(3);                // three regimes
//   r.title("Essai").length(100);         // head: "Essai#", 100, model line
//   r.run(40, 0).run(60, 2);              // 40 bases led by regime 1, 60 by 3
//   std::string text = r.text();
#ifndef TESTS_SUPPORT_RESULTS_H
#define TESTS_SUPPORT_RESULTS_H

#include <sstream>
#include <string>
#include <vector>

namespace support {

class Results {
public:
    explicit Results(int regimes) : regimes_(regimes) {}

    Results& title(const std::string& t)
    {
        title_ = t;
        return *this;
    }
    // The length written in the head; by default the number of records.
    Results& length(long n)
    {
        length_ = n;
        return *this;
    }
    // The model line: type, second, order, regimes, algorithm, letter,
    // self-complementary regimes, output kind (the regimes by default).
    Results& model(const std::string& line)
    {
        model_ = line;
        return *this;
    }
    // count records where regime `leader` (from 0) has probability p and
    // the others share the rest.
    Results& run(int count, int leader, double p = 0.9)
    {
        for (int i = 0; i < count; ++i) {
            std::vector<double> r(static_cast<std::size_t>(regimes_),
                                  regimes_ > 1 ? (1.0 - p) / (regimes_ - 1) : 0.0);
            r[static_cast<std::size_t>(leader)] = regimes_ > 1 ? p : 1.0;
            records_.push_back(r);
        }
        return *this;
    }
    // One record of the given values.
    Results& record(const std::vector<double>& values)
    {
        records_.push_back(values);
        return *this;
    }
    // Text appended after the records as it is (a value that is not a
    // number, a missing line end...).
    Results& tail(const std::string& t)
    {
        tail_ += t;
        return *this;
    }

    std::string head() const
    {
        std::ostringstream o;
        o << title_ << "#\n"
          << (length_ >= 0 ? length_ : static_cast<long>(records_.size())) << "\n";
        if (model_.empty())
            o << "1 0 2 " << regimes_ << " 0 N 0 0 0\n";
        else
            o << model_ << "\n";
        return o.str();
    }
    std::string records() const
    {
        std::ostringstream o;
        for (const std::vector<double>& r : records_) {
            for (std::size_t k = 0; k < r.size(); ++k)
                o << (k ? " " : "") << r[k];
            o << "\n";
        }
        return o.str();
    }
    std::string text() const { return head() + records() + tail_; }

private:
    int regimes_;
    std::string title_ = "Titre ZORV";
    long length_ = -1;
    std::string model_;
    std::vector<std::vector<double>> records_;
    std::string tail_;
};

}   // namespace support

#endif
